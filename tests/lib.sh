# shellcheck shell=bash
# What every shell test shares, sourced first by each (directly, or through
# its folder's lib.sh): a failure that ends the test, a line for each check
# passed, and waiting with a deadline.
#
# A folder's helpers that know more of what went wrong (the screen of the
# game under test, the file being checked) define fail_context, which fail
# runs before it exits.

# fail WHAT: the test fails here: WHAT, and whatever fail_context adds, on
# standard error, and the script exits 1.
fail() {
  {
    echo "FAIL: $*"
    if declare -F fail_context >/dev/null; then fail_context; fi
  } >&2
  exit 1
}

# note WHAT: a check passed.
note() { echo "ok: $*"; }

# now_ms: the time in milliseconds, for measuring waits.
now_ms() { echo $((${EPOCHREALTIME/./} / 1000)); }

# wait_until SECONDS COMMAND...: until COMMAND succeeds, polled every 50 ms;
# fails (returns 1) once SECONDS have passed without.
wait_until() {
  local tries=$(($1 * 20))
  shift
  while ((tries-- > 0)); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}
