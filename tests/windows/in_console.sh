#!/usr/bin/env bash
# Runs a Windows test program under wine with a console: wine gives one to a
# program started in a terminal, so the program runs in a tmux session of
# 80x25, its output going to a file that is shown afterwards. The program's
# exit status is this script's.
# Usage: in_console.sh WINE PROGRAM.exe [ARGUMENTS...]
wine=$1
shift
source "$(dirname "$0")/../terminal/lib.sh"
shift
: "${WINEPREFIX:?}"

output=$WORK/output
start_command 80 25 "env WINEDEBUG=-all $(printf '%q ' "$wine" "$VOLTARA" "$@")> $(printf '%q' "$output")"
if ! wait_file "$(records)/status" 240; then
  cat "$output" 2>/dev/null
  fail "$(basename "$VOLTARA") did not end within 240 s"
fi
cat "$output"
cat "$(records)/stderr" >&2
# The launcher wrote "exit N" or "signal N".
read -r how code <"$(records)/status"
[[ $how == exit ]] || fail "$(basename "$VOLTARA") ended by $how $code"
exit "$code"
