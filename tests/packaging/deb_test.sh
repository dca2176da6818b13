#!/bin/sh
# The .deb that `make package` built: its fields, its files, lintian without
# errors, and the programs unpacked from it run. With ARCH, the package of
# a cross build for that Debian architecture, whose programs run through
# the EMULATOR's command line.
# Usage: deb_test.sh PACKAGE_BUILD VERSION [ARCH [EMULATOR...]]
set -u
. "$(dirname "$0")/check.sh"
build=$1
version=$2
arch=${3:-$(dpkg --print-architecture)}
shift $(($# < 3 ? $# : 3))
deb=$build/ft757cat_${version}-1_$arch.deb
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -f "$deb" ] || { fail "no $deb"; finish; }

# field | what it must be (a shell pattern)
while IFS='|' read -r field pattern; do
  [ -n "$field" ] || continue
  value=$(dpkg-deb -f "$deb" "$field")
  # shellcheck disable=SC2254
  case $value in
    $pattern) ;;
    *) fail "$field is [$value], not like [$pattern]" ;;
  esac
done <<TABLE
Package|ft757cat
Version|${version}-1
Architecture|$arch
Section|hamradio
Priority|optional
Maintainer|?* <?*@?*>
Depends|*libc6 (>= *libncursesw6 (>= *
Description|?*
TABLE
# A synopsis and a long description below it.
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -gt 3 ] || fail "no long description"
# Depends names the packages of the architecture's own libraries, each
# installed here for it (libncursesw6:arm64), not the cross toolchain's.
for package in $(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/ *(.*//; s/ //g'); do
  expect_eq "Depends: $package is installed for $arch" \
    "$(dpkg-query -W -f='${Status}' "$package:$arch" 2>/dev/null)" "install ok installed"
done

# Every file with its owner and mode; the directories are left out.
expect_eq "files" "$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }' | sort -k3)" \
"-rwxr-xr-x root/root ./usr/bin/ft757cat
-rwxr-xr-x root/root ./usr/bin/ft757sim
-rw-r--r-- root/root ./usr/share/doc/ft757cat/README.md
-rw-r--r-- root/root ./usr/share/doc/ft757cat/changelog.Debian.gz
-rw-r--r-- root/root ./usr/share/doc/ft757cat/copyright
-rw-r--r-- root/root ./usr/share/man/man1/ft757cat.1.gz
-rw-r--r-- root/root ./usr/share/man/man1/ft757sim.1.gz"

# The lintian report goes into the test's output, for the warnings.
lintian --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1
cat "$work/lintian"
grep -q '^E:' "$work/lintian" && fail "lintian reports errors"

root=$work/root
dpkg-deb -x "$deb" "$root"
doc=$root/usr/share/doc/ft757cat
expect_eq "copyright format" "$(head -n 1 "$doc/copyright")" \
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
expect_contains "copyright licence" "$(cat "$doc/copyright")" "License: Expat"
expect_contains "changelog" "$(gzip -dc "$doc/changelog.Debian.gz" | head -n 1)" "ft757cat (${version}-1) "
for page in ft757cat ft757sim; do
  gzip -t "$root/usr/share/man/man1/$page.1.gz" || fail "$page.1.gz is not gzip"
done
# What `file` says of a program of the architecture: its machine and its
# loader (the hard-float one for armhf).
case $arch in
  amd64) machine="x86-64" loader=/lib64/ld-linux-x86-64.so.2 ;;
  arm64) machine="ARM aarch64" loader=/lib/ld-linux-aarch64.so.1 ;;
  armhf) machine="32-bit LSB pie executable, ARM, EABI5" loader=/lib/ld-linux-armhf.so.3 ;;
  *) machine="" loader="" ;;
esac
for program in ft757cat ft757sim; do
  described=$(file -b "$root/usr/bin/$program")
  expect_contains "$program stripped" "$described" ", stripped"
  expect_contains "$program built for $arch" "$described" "$machine"
  expect_contains "$program's loader" "$described" "interpreter $loader,"
done

# program | arguments | status | what standard output starts with
while IFS='|' read -r program arguments status start; do
  [ -n "$program" ] || continue
  # shellcheck disable=SC2086
  output=$("$@" "$root/usr/bin/$program" $arguments </dev/null 2>"$work/stderr")
  got=$?
  expect_eq "unpacked $program $arguments: status" "$got" "$status"
  expect_eq "unpacked $program $arguments: output" "$(printf '%s\n' "$output" | head -n 1)" "$start"
  expect_eq "unpacked $program $arguments: errors" "$(cat "$work/stderr")" ""
done <<TABLE
ft757cat|--version|0|ft757cat $version
ft757sim|--help|0|Usage: ft757sim [--once] [--log FILE] [--link PATH] [--state]
TABLE

finish
