#!/bin/sh
# The Windows ZIP of `make windows-package`: the program, README-windows.txt
# and the licence in one folder, README-windows.txt plain ASCII with CR LF
# line ends throughout, starting with what a Windows user does first.
# Usage: windows_zip_test.sh WINDOWS_BUILD_DIR VERSION
set -u
. "$(dirname "$0")/check.sh"
build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
name=ft757cat-$version-windows-x64

if ! (cd "$build" && cpack -G ZIP -B "$work" >"$work/cpack.log" 2>&1); then
  cat "$work/cpack.log" >&2
  fail "cpack could not build the ZIP"
  finish
fi
zip=$work/$name.zip
expect_eq "the ZIP" "$(unzip -Z1 "$zip" | grep -v '/$' | sort | tr '\n' ' ')" \
  "$name/LICENSE $name/README-windows.txt $name/ft757cat.exe "

unzip -p "$zip" "$name/README-windows.txt" >"$work/readme"
lines=$(wc -l <"$work/readme")
cr=$(printf '\r')
expect_eq "lines ending in CR LF" "$(grep -c "$cr\$" "$work/readme")" "$lines"
expect_eq "CRs, one a line" "$(tr -cd "$cr" <"$work/readme" | wc -c)" "$lines"
expect_eq "bytes outside printable ASCII" "$(tr -d "\n$cr -~" <"$work/readme" | wc -c)" "0"
text=$(tr -d "$cr" <"$work/readme")
for said in "ft757cat $version" "make windows-package" "--list-ports" "Device Manager" "--simulate" "dialout" \
  "FT757_PORT=COM3" '"Hamlib NET rigctl"' '"Fake It"' '"Data/Pkt"' "VOX"; do
  expect_contains "README-windows.txt" "$text" "$said"
done
# The first section is the one to start with; the build comes last.
expect_eq "the sections" "$(printf '%s\n' "$text" | grep -B1 -E '^-+$' | grep -v -E '^(-+|--)$' | tr '\n' ';')" \
  "First: unpack and start it;Finding the COM port;Permissions;Trying it without a radio;Commands from the command line;The network port;Using it with your other programs;Where this ZIP comes from;"
finish
