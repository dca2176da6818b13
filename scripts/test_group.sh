#!/bin/sh
# One group of `make test`: runs the command with its output shown as it
# comes and kept in RESULTS/NAME.log, its exit status in RESULTS/NAME.status,
# and the group named in RESULTS/groups, for scripts/test_verdict.sh. Always
# succeeds, so that every group runs and the verdict covers them all.
# Usage: test_group.sh RESULTS NAME COMMAND...
set -u
results=$1
name=$2
shift 2
mkdir -p "$results"
echo "$name" >>"$results/groups"
{ "$@" 2>&1; echo $? >"$results/$name.status"; } | tee "$results/$name.log"
exit 0
