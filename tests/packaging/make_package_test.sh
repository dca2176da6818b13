#!/bin/sh
# `make package` from a fresh folder: the light configure (no tests,
# GoogleTest and Google Benchmark hidden) must succeed, build both programs
# and give one .deb; with ARCH, cross-built for that Debian architecture
# (`make package ARCH=arm64`). The other packaging tests work on what it
# leaves.
# Usage: make_package_test.sh SOURCE_DIR PACKAGE_BUILD VERSION [ARCH]
set -u
. "$(dirname "$0")/check.sh"
source_dir=$1
build=$2
version=$3
arch=${4:-}

rm -rf "$build"
# ARCH is given even when empty, so that one in the environment is not used.
if ! make -s -C "$source_dir" package ARCH="$arch" PACKAGE_BUILD="$build" JOBS=4 >"$build.log" 2>&1; then
  cat "$build.log" >&2
  fail "make package failed"
  finish
fi

for program in src/ft757cat src/sim/ft757sim; do
  [ -x "$build/$program" ] || fail "$program was not built"
done
# The light build looked for neither, and set up no tests.
cache=$build/CMakeCache.txt
expect_eq "BUILD_TESTING" "$(sed -n 's/^BUILD_TESTING:BOOL=//p' "$cache")" OFF
for package in GTest benchmark; do
  grep -q "^${package}_DIR:PATH=/" "$cache" && fail "$package was found: $(grep "^${package}_DIR" "$cache")"
done
[ -e "$build/tests" ] && fail "the light build has a tests folder"

expect_eq "the packages built" "$(cd "$build" && ls -- *.deb)" \
  "ft757cat_${version}-1_${arch:-$(dpkg --print-architecture)}.deb"
finish
