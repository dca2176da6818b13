#!/bin/sh
# The one verdict of `make test` over the groups that scripts/test_group.sh
# ran: each failed test named as "FAILED (group): test", then one line
# "N passed, N failed" (", N skipped" when some were). A group that ended
# badly without saying which test failed counts as one failed test of its
# own. Exits 1 when anything failed.
# Usage: test_verdict.sh RESULTS
set -u
results=$1
[ -f "$results/groups" ] || { echo "test_verdict.sh: no groups ran in $results" >&2; exit 1; }
while IFS= read -r name; do
  log=$results/$name.log
  status=$(cat "$results/$name.status" 2>/dev/null || echo 1)
  # The group's counts and its failed tests, from ctest's summary or the
  # fuzzers' lines.
  awk -v group="$name" -v status="$status" '
    /^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+/ {
      summary = 1; failed += $4; total += $NF
    }
    /^The following tests FAILED:/ { list = "failed"; next }
    /^The following tests did not run:/ { list = "skipped"; next }
    /^[ \t]+[0-9]+ - .* \([^)]*\)[ \t]*$/ && list != "" {
      line = $0
      sub(/^[ \t]+[0-9]+ - /, "", line)
      sub(/[ \t]*$/, "", line)
      if (list == "failed") names[++named] = line
      else if (line ~ /\((Skipped|Disabled)\)$/) skipped++
      next
    }
    /^[^ \t]/ { list = "" }
    /^fuzz [^ ]+: ok/ { summary = 1; total++ }
    /^fuzz [^ ]+: FAILED/ { summary = 1; total++; failed++; n = $2; sub(/:$/, "", n); names[++named] = "fuzz " n }
    END {
      if (status != 0 && failed == 0) {
        failed++; total++
        names[++named] = "the group ended with status " status (summary ? "" : " before its summary")
      }
      for (i = 1; i <= named; i++) print "FAILED (" group "): " names[i]
      print "COUNT", total - failed - skipped, failed, skipped
    }' "$log"
done <"$results/groups" | awk '
  /^COUNT / { passed += $2; failed += $3; skipped += $4; next }
  { print }
  END {
    line = passed " passed, " failed " failed"
    if (skipped > 0) line = line ", " skipped " skipped"
    print line
    exit failed > 0 ? 1 : 0
  }'
