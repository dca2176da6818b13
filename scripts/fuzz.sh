#!/bin/sh
# Builds the fuzzers with clang and runs each for a bounded time (FUZZ_SECONDS,
# 30 by default) on its seed corpus; fails on a crash or a sanitizer report.
set -eu
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-30}
build=build-fuzz

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DFT757_FUZZ=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target frequency_line_fuzzer frequency_dialog_fuzzer xmlrpc_request_fuzzer

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
status=0
pids=""
for fuzzer in frequency_line frequency_dialog xmlrpc_request; do
  mkdir -p "$work/$fuzzer"
  # New inputs go to the scratch folder; the seeds in the repository stay as they are.
  "$build/fuzz/${fuzzer}_fuzzer" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$work/$fuzzer-" "$work/$fuzzer" "fuzz/corpus/$fuzzer" \
    >"$work/$fuzzer.log" 2>&1 &
  pids="$pids $!:$fuzzer"
done
for entry in $pids; do
  pid=${entry%%:*}
  fuzzer=${entry#*:}
  if wait "$pid"; then
    echo "fuzz $fuzzer: ok ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/$fuzzer.log" | grep -o '[0-9]*$') runs)"
  else
    echo "fuzz $fuzzer: FAILED"
    tail -n 40 "$work/$fuzzer.log"
    for artifact in "$work/$fuzzer"-*; do
      [ -e "$artifact" ] && { echo "crashing input ($artifact):"; od -An -tx1 "$artifact" | head -n 5; }
    done
    status=1
  fi
done
exit $status
