#!/bin/sh
# The manual pages: no groff or mandoc warnings, `man -l` renders them, and
# the rendered pages name what the programs' own --help names.
# Usage: man_pages_test.sh MAN_DIR FT757CAT FT757SIM VERSION
set -u
. "$(dirname "$0")/check.sh"
man_dir=$1
ft757cat=$2
ft757sim=$3
version=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The options a --help text names, long and short.
options_of() {
  grep -o -e '--[a-z][a-z-]*' -e '^ *-[a-zA-Z],' | tr -d ' ,' | sort -u
}

# page | its program | what else the rendered page must name | its sections
while IFS='|' read -r page program names sections; do
  [ -n "$page" ] || continue
  file=$man_dir/$page.1
  expect_eq "$page: groff warnings" "$(groff -man -ww -z "$file" 2>&1)" ""
  expect_eq "$page: mandoc lint" "$(mandoc -Tlint "$file" 2>&1)" ""
  # Plain text, and wide enough that no option is broken across lines.
  if ! LC_ALL=C MANWIDTH=200 man -l "$file" >"$work/$page.txt" 2>"$work/$page.err"; then
    fail "$page: man -l failed: $(cat "$work/$page.err")"
    continue
  fi
  rendered=$(cat "$work/$page.txt")
  expect_contains "$page: rendered" "$rendered" "$page - "
  "$program" --help >"$work/$page.help" 2>&1 </dev/null || fail "$page: $program --help failed"
  for name in $(options_of <"$work/$page.help") $names; do
    expect_contains "$page: names $name" "$rendered" "$name"
  done
  case $rendered in *"tee -a"*) fail "$page: an example appends with tee -a" ;; esac
  expect_contains "$page: the version at the foot" "$(grep . "$work/$page.txt" | tail -n 1)" "ft757cat $version"
  # Section headings stand alone at the start of a line.
  expect_eq "$page: sections" "$(grep -E '^[A-Z][A-Z ]+$' "$work/$page.txt" | tr '\n' ';')" "$sections"
done <<TABLE
ft757cat|$ft757cat|-h --help -V --version -s --send --trace --byte-delay --listen --no-screen --simulate --list-ports --language FT757_PORT FT757_LANGUAGE FT757_LOCK_DIR /dev/ttyS0 /run/lock/LCK.. /dev/serial/by-id/ /etc/default/ft757cat /etc/default/ft757cat@ttyUSB0 ft757cat@.service identity 4532:127.0.0.1:4532 sudoedit nftables ufw Data/Pkt|NAME;SYNOPSIS;DESCRIPTION;OPTIONS;EXIT STATUS;ENVIRONMENT;FILES;EXAMPLES;AUTHORS;REPORTING BUGS;SEE ALSO;
ft757sim|$ft757sim|-h --help -V --version --once --log --link --state FREQ MODE VFO SPLIT STEP-RULE UP DOWN LINE FAULT STATE END|NAME;SYNOPSIS;DESCRIPTION;OPTIONS;EXIT STATUS;EXAMPLES;AUTHORS;REPORTING BUGS;SEE ALSO;
TABLE

finish
