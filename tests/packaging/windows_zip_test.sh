#!/bin/sh
# The Windows ZIP of `make windows-package`: the program, both READMEs and
# the licence in one folder, README-windows.txt plain ASCII with CR LF line
# ends throughout.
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
listing=$(unzip -Z1 "$zip" | tr '\n' ' ')
for file in ft757cat.exe README-windows.txt README.md LICENSE; do
  expect_contains "the ZIP" " $listing" " $name/$file "
done

unzip -p "$zip" "$name/README-windows.txt" >"$work/readme"
lines=$(wc -l <"$work/readme")
cr=$(printf '\r')
expect_eq "lines ending in CR LF" "$(grep -c "$cr\$" "$work/readme")" "$lines"
expect_eq "CRs, one a line" "$(tr -cd "$cr" <"$work/readme" | wc -c)" "$lines"
expect_eq "bytes outside printable ASCII" "$(tr -d "\n$cr -~" <"$work/readme" | wc -c)" "0"
text=$(tr -d "$cr" <"$work/readme")
for said in "ft757cat $version" "make windows-package" "--list-ports" "Device Manager" "--simulate" "dialout" \
  "FT757_PORT=COM3"; do
  expect_contains "README-windows.txt" "$text" "$said"
done
finish
