#!/bin/sh
# `make` and `make run`: configures BUILD_DIR as a release build and builds
# the two programs. A fresh folder is configured without the tests, so that
# only the compiler, CMake, ncursesw and Asio are needed; one that has the
# tests keeps them. With --quiet (make run) it says what it does in one line
# and shows only what went wrong, not every compiler line.
#
# Usage: sh scripts/build_programs.sh [--quiet] BUILD_DIR JOBS
set -eu

quiet=
if [ "${1:-}" = --quiet ]; then
  quiet=1
  shift
fi
build=$1
jobs=$2
root=$(cd "$(dirname "$0")/.." && pwd)

testing=
[ -f "$build/CMakeCache.txt" ] || testing=-DBUILD_TESTING=OFF

build_them() {
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release $testing &&
    cmake --build "$build" -j"$jobs" --target ft757cat ft757sim
}

if [ -z "$quiet" ]; then
  build_them
  exit
fi

echo "Building ft757cat and ft757sim in $build ..."
log=$(mktemp "${TMPDIR:-/tmp}/ft757build.XXXXXX")
trap 'rm -f "$log"' EXIT
if ! build_them >"$log" 2>&1; then
  # The compiler's and CMake's own words, without the progress lines.
  grep -v -e '^\[ *[0-9]*%\]' -e '^-- ' -e 'make\[[0-9]*\]: Entering' -e 'make\[[0-9]*\]: Leaving' "$log" >&2 ||
    cat "$log" >&2
  echo "The build failed; nothing was started." >&2
  exit 1
fi
