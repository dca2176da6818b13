#!/bin/sh
# `make uninstall`: takes out what `make install` puts in, for the same
# prefix and DESTDIR. The files are those an install under the same prefix
# into a scratch folder makes, so nothing else under the prefix is touched;
# of the folders only the project's own go, and only when empty.
#
# Usage: sh scripts/uninstall.sh BUILD_DIR PREFIX [DESTDIR]
set -eu
build=$1
prefix=$2
destdir=${3:-}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/ft757uninstall.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

DESTDIR="$scratch" cmake --install "$build" --prefix "$prefix" >/dev/null
(cd "$scratch" && find . ! -type d) | sed 's|^\.||' | while IFS= read -r file; do
  target=$destdir$file
  if [ -e "$target" ] || [ -L "$target" ]; then
    rm -f "$target"
    echo "-- Removed: $target"
  fi
done
(cd "$scratch" && find . -depth -type d -name 'ft757*') | sed 's|^\.||' | while IFS= read -r folder; do
  rmdir "$destdir$folder" 2>/dev/null || true
done
