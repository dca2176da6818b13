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
# What it needs, and for armhf the ARMv7 it is built for.
description=$(dpkg-deb -f "$deb" Description | tr -s ' \n' '  ')
expect_contains "Description: the libraries" "$description" "glibc 2.34 and libstdc++ of GCC 11 or later: Debian 12,"
if [ "$arch" = armhf ]; then
  expect_contains "Description: ARMv7" "$description" "does not run on a Raspberry Pi 1, Zero or Zero W (ARMv6)"
fi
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
# The user's README: running, the service, the other programs, the Pi; not
# how the sources are built and tested.
readme=$(cat "$doc/README.md")
for said in "ft757cat --simulate" "sudo systemctl enable --now ft757cat@ttyUSB0" "/etc/default/ft757cat@ttyUSB1" \
  '"Hamlib NET rigctl"' "ssh -L 4532:127.0.0.1:4532 pi" "does not run on a Pi 1, Zero or Zero W" "glibc 2.34"; do
  expect_contains "README.md says $said" "$readme" "$said"
done
for unsaid in "make run" "make test" "./build/" "ARCH=armhf"; do
  case $readme in *"$unsaid"*) fail "README.md speaks of the sources: $unsaid" ;; esac
done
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
# script | what it must hold
while IFS='|' read -r script line; do
  [ -n "$script" ] || continue
  expect_contains "$script holds $line" "$(dpkg-deb -I "$deb" "$script")" "$line"
done <<'TABLE'
prerm|remove | upgrade | deconfigure)
prerm|deb-systemd-invoke "$@" >/dev/null || true
prerm|invoke stop $units
postinst|configure | abort-upgrade | abort-remove | abort-deconfigure)
postinst|deb-systemd-invoke "$@" >/dev/null || true
postinst|invoke restart $units
postrm|if [ "$1" = purge ]; then
postrm|-path '*.wants/ft757cat@*.service' -type l -exec rm -f {} +
postrm|"$root/var/log/private/ft757cat"
postrm|"$root/var/lib/private/ft757cat"
TABLE
defaults=$(cat "$root/etc/default/ft757cat")
expect_contains "the options: loopback" "$defaults" "
FT757_LISTEN=127.0.0.1:4532
"
# Each variable with examples to edit, and the file of one port alone.
for example in "#   FT757_LISTEN=0.0.0.0:4532" "#   FT757_LISTEN=[::]:4532" "--trace /var/log/ft757cat/trace.log" \
  "--byte-delay 20" "/etc/default/ft757cat@ttyUSB1:  FT757_LISTEN=127.0.0.1:4533" "ssh -L 4532:127.0.0.1:4532 pi"; do
  expect_contains "the options: example $example" "$defaults" "$example"
done

# What the scripts do, here where no systemd runs: under DPKG_ROOT, as dpkg
# runs them for another root, with systemctl and deb-systemd-invoke stood in
# for (they note what they are asked). Two instances, one on a by-id name,
# are enabled there by systemctl itself, beside another package's instance.
fake=$work/fake
byid=$(systemd-escape serial/by-id/usb-FTDI-if00-port0)
mkdir -p "$fake/bin" "$fake/run/systemd/system" "$fake/lib/systemd/system" \
  "$fake/etc/systemd/system/multi-user.target.wants" "$fake/var/log/private/ft757cat" \
  "$fake/var/lib/private/ft757cat"
cp "$root/lib/systemd/system/ft757cat@.service" "$fake/lib/systemd/system/"
systemctl --root="$fake" enable ft757cat@ttyUSB0.service "ft757cat@$byid.service" >/dev/null 2>&1 ||
  fail "systemctl --root enable failed"
expect_eq "enabled: wanted by the port's device" "$(cd "$fake/etc/systemd/system" && find . -type l | sort)" \
"./dev-serial-by\\x2did-usb\\x2dFTDI\\x2dif00\\x2dport0.device.wants/ft757cat@$byid.service
./dev-ttyUSB0.device.wants/ft757cat@ttyUSB0.service"
ln -s /lib/systemd/system/other@.service "$fake/etc/systemd/system/multi-user.target.wants/other@ttyUSB0.service"
ln -s private/ft757cat "$fake/var/log/ft757cat"
ln -s private/ft757cat "$fake/var/lib/ft757cat"
echo "A 14074000 USB -" >"$fake/var/lib/private/ft757cat/ttyUSB0.state"
cat >"$fake/bin/systemctl" <<STUB
#!/bin/sh
printf 'systemctl %s\\n' "\$*" >>"\$DPKG_ROOT/calls"
case \$1 in
  list-units) printf '%s\\n' "ft757cat@ttyUSB0.service loaded active running FT-757 GXII network control port" \\
    'ft757cat@$byid.service loaded active running FT-757 GXII network control port' ;;
esac
STUB
printf '#!/bin/sh\nprintf "deb-systemd-invoke %%s\\n" "$*" >>"$DPKG_ROOT/calls"\n' >"$fake/bin/deb-systemd-invoke"
chmod +x "$fake/bin/systemctl" "$fake/bin/deb-systemd-invoke"
for script in prerm postinst postrm; do dpkg-deb -I "$deb" "$script" >"$fake/$script"; done
maintainer() {
  DPKG_ROOT=$fake PATH="$fake/bin:$PATH" sh "$fake/$1" "$2" ${3:+"$3"} || fail "$1 $2 $3 failed"
}
calls() { cat "$fake/calls" 2>/dev/null; rm -f "$fake/calls"; }
instances="ft757cat@ttyUSB0.service ft757cat@$byid.service"
maintainer prerm upgrade 1.0.0-2
expect_contains "upgrade: prerm stops the instances" "$(calls)" "deb-systemd-invoke stop $instances"
maintainer postinst configure 1.0.0-1
expect_eq "upgrade: postinst starts them again" "$(calls)" "systemctl --system daemon-reload
systemctl list-units --plain --no-legend --state=active ft757cat@*.service
deb-systemd-invoke restart ft757cat@$byid.service ft757cat@ttyUSB0.service"
[ -e "$fake/run/ft757cat.upgrade" ] && fail "the note of the upgrade is left behind"
maintainer postinst configure
expect_eq "install: nothing started" "$(calls)" "systemctl --system daemon-reload"
maintainer prerm upgrade 1.0.0-2
calls >/dev/null
maintainer postinst abort-upgrade 1.0.0-2
expect_contains "upgrade taken back: postinst starts them again" "$(calls)" \
  "deb-systemd-invoke restart ft757cat@$byid.service ft757cat@ttyUSB0.service"
maintainer prerm remove
expect_contains "remove: prerm stops the instances" "$(calls)" "deb-systemd-invoke stop $instances"
maintainer postrm remove
[ -e "$fake/run/ft757cat.upgrade" ] && fail "remove: the note of the stopped instances is left behind"
expect_eq "remove: links kept" "$(find "$fake/etc/systemd/system" -type l | wc -l)" 3
maintainer postrm purge
expect_eq "purge: the instances' links gone, another's kept" \
  "$(cd "$fake/etc/systemd/system" && find . -type l)" "./multi-user.target.wants/other@ttyUSB0.service"
for folder in var/log/ft757cat var/log/private/ft757cat var/lib/ft757cat var/lib/private/ft757cat; do
  [ -e "$fake/$folder" ] || [ -L "$fake/$folder" ] && fail "purge: $folder is left"
done

# The unit as an instance for /dev/ttyUSB0 and for a by-id name, beside this
# system's own units (systemd-analyze looks for every unit it names and for
# the program it starts under the root given): no warning, and hardened at
# least this far (its exposure, 0 to 10, at most 2.0).
units=$root/lib/systemd/system
cp -a /lib/systemd/system/. "$units/"
verify=$(systemd-analyze verify --root="$root" --man=no ft757cat@ttyUSB0.service "ft757cat@$byid.service" 2>&1)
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
EnvironmentFile=-/etc/default/ft757cat@%i
Wants=network-online.target
After=network-online.target
Requires=dev-%i.device
After=dev-%i.device
StartLimitIntervalSec=120
StartLimitBurst=5
LogsDirectory=ft757cat
StateDirectory=ft757cat
Restart=on-failure
DynamicUser=yes
SupplementaryGroups=dialout
DeviceAllow=/dev/%I rw
NoNewPrivileges=yes
ProtectSystem=strict
PrivateTmp=yes
RestrictAddressFamilies=AF_INET AF_INET6 AF_UNIX
TABLE
expect_contains "started by the port's device, at boot and when plugged in" "$unit" "
WantedBy=dev-%i.device"
expect_contains "the port's own options come last, and win" "$unit" "
EnvironmentFile=-/etc/default/ft757cat
EnvironmentFile=-/etc/default/ft757cat@%i
"

finish
