# The checks the packaging tests share; sourced by each of them.
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

expect_eq() {
  [ "$2" = "$3" ] || fail "$1: expected [$3], got [$2]"
}

expect_contains() {
  case $2 in
    *"$3"*) ;;
    *) fail "$1: [$3] is missing from [$2]" ;;
  esac
}

finish() {
  if [ "$failures" -eq 0 ]; then
    echo "passed"
    exit 0
  fi
  echo "failed" >&2
  exit 1
}
