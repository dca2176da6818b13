#!/bin/sh
# What `cmake --install` and `make install` put under the prefix: exactly
# the programs, the manual pages and the documentation, below DESTDIR when
# that is set. `make install` installs what a plain `make` built in a fresh
# folder, which is what `make run` builds too: the two programs alone.
# Usage: install_test.sh SOURCE_DIR BUILD
set -u
. "$(dirname "$0")/check.sh"
source_dir=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

expected="bin/ft757cat
bin/ft757sim
share/doc/ft757cat/README.md
share/doc/ft757cat/copyright
share/man/man1/ft757cat.1
share/man/man1/ft757sim.1"

# name | the command | where the files must be (the prefix, below DESTDIR)
while IFS='|' read -r name command under; do
  [ -n "$name" ] || continue
  out=$work/$name
  mkdir -p "$out"
  if ! eval "$command" >"$work/log" 2>&1; then
    cat "$work/log" >&2
    fail "$name: $command failed"
    continue
  fi
  expect_eq "$name: files under $under" "$(cd "$out/$under" && find . -type f -o -type l | sed 's|^\./||' | sort)" \
    "$expected"
  expect_eq "$name: nothing beside the prefix" "$(cd "$out" && find . -type f | grep -v "^\./$under/")" ""
  for program in ft757cat ft757sim; do
    [ -x "$out/$under/bin/$program" ] || fail "$name: bin/$program is not executable"
  done
  cmp -s "$out/$under/share/man/man1/ft757cat.1" "$build/man/ft757cat.1" ||
    fail "$name: the installed page is not the configured one"
  cmp -s "$out/$under/share/doc/ft757cat/copyright" "$source_dir/packaging/copyright" ||
    fail "$name: the installed copyright is not packaging/copyright"
  cmp -s "$out/$under/share/doc/ft757cat/README.md" "$source_dir/packaging/doc/README.md" ||
    fail "$name: the installed README is not the user's, packaging/doc/README.md"
done <<TABLE
cmake-install|cmake --install "$build" --prefix "$work/cmake-install/usr"|usr
make-install|make -s -C "$source_dir" BUILD="$work/light" JOBS=4 && make -s -C "$source_dir" install BUILD="$work/light" PREFIX=/opt/ft757 DESTDIR="$work/make-install"|opt/ft757
TABLE

# `make uninstall` with the same PREFIX and DESTDIR takes out exactly that:
# another program's file under the prefix stays, and so do the shared folders.
out=$work/make-install
mkdir -p "$out/opt/ft757/bin" "$out/opt/ft757/share/doc/other"
echo keep >"$out/opt/ft757/bin/other"
echo keep >"$out/opt/ft757/share/doc/other/README"
if make -s -C "$source_dir" uninstall BUILD="$work/light" PREFIX=/opt/ft757 DESTDIR="$out" >"$work/log" 2>&1; then
  expect_eq "make uninstall: what is left" "$(cd "$out" && find . | sort)" ".
./opt
./opt/ft757
./opt/ft757/bin
./opt/ft757/bin/other
./opt/ft757/share
./opt/ft757/share/doc
./opt/ft757/share/doc/other
./opt/ft757/share/doc/other/README
./opt/ft757/share/man
./opt/ft757/share/man/man1"
else
  cat "$work/log" >&2
  fail "make uninstall failed"
fi

# The fresh folder has no tests: neither configured nor built.
expect_eq "make: BUILD_TESTING" "$(sed -n 's/^BUILD_TESTING:BOOL=//p' "$work/light/CMakeCache.txt")" OFF
[ -e "$work/light/tests" ] && fail "make built a tests folder"

finish
