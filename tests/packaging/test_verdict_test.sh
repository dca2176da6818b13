#!/bin/sh
# scripts/test_verdict.sh on the logs of made-up groups: the failed tests
# named, then the one line over all groups; and scripts/test_group.sh keeps
# a group's output and status, and lets the next group run.
# Usage: test_verdict_test.sh SOURCE_DIR
set -u
. "$(dirname "$0")/check.sh"
scripts=$1/scripts
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A group as test_group.sh leaves it: NAME, STATUS, then its log on stdin.
group() {
  echo "$1" >>"$work/results/groups"
  echo "$2" >"$work/results/$1.status"
  cat >"$work/results/$1.log"
}

mkdir -p "$work/results"
group fuzz 0 <<'LOG'
fuzz frequency_line: ok (123456 runs)
fuzz frequency_dialog: ok (654321 runs)
LOG
group release 8 <<'LOG'
 1/3 Test #1: unit_a ...........   Passed    0.01 sec
The following output is a test's own, which may look like a list:
	  7 - not a test (Failed)
97% tests passed, 2 tests failed out of 70

Label Time Summary:
e2e        =  12.00 sec*proc (30 tests)

The following tests did not run:
	 12 - e2e_wine_only (Skipped)

The following tests FAILED:
	  5 - e2e_network (Failed)
	 40 - packaging_deb (Timeout)
Errors while running CTest
LOG
group build-armhf 0 <<'LOG'
100% tests passed, 0 tests failed out of 12
LOG
group windows 2 <<'LOG'
Test project build-windows
No test configuration file found!
LOG
verdict=$(sh "$scripts/test_verdict.sh" "$work/results")
expect_eq "verdict: status" "$?" 1
expect_eq "verdict" "$verdict" "FAILED (release): e2e_network (Failed)
FAILED (release): packaging_deb (Timeout)
FAILED (windows): the group ended with status 2 before its summary
81 passed, 3 failed, 1 skipped"

rm -rf "$work/results"
mkdir -p "$work/results"
group release 0 <<'LOG'
100% tests passed, 0 tests failed out of 5
LOG
verdict=$(sh "$scripts/test_verdict.sh" "$work/results")
expect_eq "all passed: status" "$?" 0
expect_eq "all passed" "$verdict" "5 passed, 0 failed"

rm -rf "$work/results"
output=$(sh "$scripts/test_group.sh" "$work/results" first sh -c 'echo one; echo two >&2; exit 3')
expect_eq "group: status" "$?" 0
expect_eq "group: output shown" "$output" "one
two"
expect_eq "group: log" "$(cat "$work/results/first.log")" "one
two"
expect_eq "group: its status" "$(cat "$work/results/first.status")" 3
sh "$scripts/test_group.sh" "$work/results" second true >/dev/null
expect_eq "groups in order" "$(cat "$work/results/groups")" "first
second"

finish
