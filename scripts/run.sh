#!/bin/sh
# `make run`. With FT757_PORT set, ft757cat talks to that port. Without it,
# ft757cat runs in this terminal against ft757sim on a fresh pseudo-terminal,
# and when it ends the simulator's decoded log shows what the radio would
# have received. Exits with ft757cat's status.
#
# Usage: sh scripts/run.sh [BUILD_DIR]    (BUILD_DIR defaults to build; make
# has built it before)

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
program=$build/src/ft757cat
sim=$build/src/sim/ft757sim

if [ -n "${FT757_PORT:-}" ]; then
  exec "$program"
fi

for binary in "$program" "$sim"; do
  if [ ! -x "$binary" ]; then
    echo "run.sh: $binary is missing; build it with make first" >&2
    exit 1
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/ft757run.XXXXXX") || exit 1
sim_pid=

cleanup() {
  if [ -n "$sim_pid" ]; then
    kill "$sim_pid" 2>/dev/null
    wait "$sim_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
# Ctrl-\ ends the program like Ctrl-C; the simulator and the files go too.
trap 'exit 131' QUIT
trap 'exit 143' TERM

"$sim" --once --link "$work/port" --log "$work/received.log" >"$work/sim.out" 2>&1 </dev/null &
sim_pid=$!

# The link appears once the line is ready.
tries=0
while [ ! -e "$work/port" ]; do
  if ! kill -0 "$sim_pid" 2>/dev/null || [ "$tries" -ge 100 ]; then
    echo "run.sh: ft757sim did not start:" >&2
    cat "$work/sim.out" >&2
    exit 1
  fi
  sleep 0.1
  tries=$((tries + 1))
done
line=$(readlink "$work/port")

FT757_PORT="$work/port" "$program"
status=$?

# With --once the simulator ends by itself once the program has closed the
# line; one that is still running after that is stopped, and writes its end.
tries=0
while kill -0 "$sim_pid" 2>/dev/null && [ "$tries" -lt 30 ]; do
  sleep 0.1
  tries=$((tries + 1))
done
kill "$sim_pid" 2>/dev/null
wait "$sim_pid" 2>/dev/null
sim_pid=

echo "ft757cat: $program"
echo "ft757sim: $sim on $line"
echo "What the radio would have received:"
if [ -s "$work/received.log" ]; then
  cat "$work/received.log"
else
  echo "(nothing)"
  cat "$work/sim.out"
fi
exit "$status"
