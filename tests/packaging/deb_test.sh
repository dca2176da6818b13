#!/bin/sh
# The .deb that `make package` built: its fields, its files, lintian without
# errors, the programs unpacked from it run, and its service unit passes
# systemd's own checks. With ARCH, the package of a cross build for that
# Debian architecture, whose programs run through the EMULATOR's command
# line.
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
"-rw-r--r-- root/root ./etc/default/ft757cat
-rw-r--r-- root/root ./lib/systemd/system/ft757cat@.service
-rwxr-xr-x root/root ./usr/bin/ft757cat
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

# The options are the administrator's; systemd reads the template again
# when it comes or goes.
expect_eq "conffiles" "$(dpkg-deb -I "$deb" conffiles)" "/etc/default/ft757cat"
for script in postinst postrm; do
  expect_contains "$script" "$(dpkg-deb -I "$deb" "$script")" "systemctl --system daemon-reload"
done
expect_contains "the options: loopback" "$(cat "$root/etc/default/ft757cat")" "
FT757_LISTEN=127.0.0.1:4532
"

# The unit as an instance for /dev/ttyUSB0, beside this system's own units
# (systemd-analyze looks for every unit it names and for the program it
# starts under the root given): no warning, and hardened at least this far
# (its exposure, 0 to 10, at most 2.0).
units=$root/lib/systemd/system
cp -a /lib/systemd/system/. "$units/"
verify=$(systemd-analyze verify --root="$root" --man=no ft757cat@ttyUSB0.service 2>&1)
expect_eq "systemd-analyze verify: status" "$?" 0
expect_eq "systemd-analyze verify: output" "$verify" ""
systemd-analyze security --offline=yes --threshold=20 --root="$root" ft757cat@ttyUSB0.service >"$work/security" 2>&1 ||
  { cat "$work/security"; fail "the service is exposed more than 2.0: $(tail -n 1 "$work/security")"; }
# What the unit must hold, whatever else it does.
unit=$(cat "$units/ft757cat@.service")
while IFS= read -r line; do
  [ -n "$line" ] || continue
  expect_contains "unit holds $line" "$unit" "
$line
"
done <<'TABLE'
ExecStart=/usr/bin/ft757cat --no-screen --listen ${FT757_LISTEN} $FT757_OPTIONS /dev/%I
EnvironmentFile=-/etc/default/ft757cat
Restart=on-failure
DynamicUser=yes
SupplementaryGroups=dialout
DeviceAllow=/dev/%I rw
NoNewPrivileges=yes
ProtectSystem=strict
PrivateTmp=yes
RestrictAddressFamilies=AF_INET AF_INET6 AF_UNIX
TABLE

finish
