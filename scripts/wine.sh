#!/bin/sh
# Windows programs under wine, for the cross-built tests.
#
# Usage: sh scripts/wine.sh prefix DIR         a fresh wine prefix in DIR
#        sh scripts/wine.sh run PROGRAM ARG... PROGRAM under wine64
#
# run uses the prefix FT757_WINEPREFIX (by default one under /tmp for the
# user), making it first when it is not there. Wine says nothing of its own
# (WINEDEBUG=-all); the program's exit status is wine's.
set -eu

wine64_path() {
  # Debian keeps wine64 in /usr/lib/wine, off the PATH.
  command -v wine64 2>/dev/null || echo /usr/lib/wine/wine64
}

fresh_prefix() {
  # Wine takes only an absolute prefix.
  case $1 in
    /*) prefix=$1 ;;
    *) prefix=$(pwd)/$1 ;;
  esac
  # A wine server still running on the old prefix would keep it alive.
  if [ -d "$prefix" ]; then
    WINEPREFIX=$prefix "$(dirname "$(wine64_path)")/wineserver" -k 2>/dev/null || true
    rm -rf "$prefix"
  fi
  mkdir -p "$(dirname "$prefix")"
  WINEPREFIX=$prefix WINEDEBUG=-all "$(wine64_path)" wineboot --init >/dev/null 2>&1
  [ -d "$prefix/drive_c/windows/system32" ] || {
    echo "wine.sh: wineboot made no prefix in $prefix" >&2
    exit 1
  }
}

[ $# -ge 2 ] || {
  echo "usage: sh scripts/wine.sh prefix DIR | run PROGRAM [ARG]..." >&2
  exit 2
}
action=$1
shift
case $action in
  prefix) fresh_prefix "$1" ;;
  run)
    prefix=${FT757_WINEPREFIX:-${TMPDIR:-/tmp}/ft757-wine-$(id -u)}
    [ -d "$prefix/drive_c/windows/system32" ] || fresh_prefix "$prefix"
    WINEPREFIX=$prefix WINEDEBUG=-all exec "$(wine64_path)" "$@"
    ;;
  *)
    echo "wine.sh: no action '$action' (prefix, run)" >&2
    exit 2
    ;;
esac
