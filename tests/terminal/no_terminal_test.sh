#!/usr/bin/env bash
# Without a usable terminal the game says so in one line on standard error
# and exits with status 1 at once, having written nothing to the screen.
source "$(dirname "$0")/lib.sh"

# expect_refusal HOW STATUS: one line on stderr, nothing on stdout.
expect_refusal() {
  local how=$1 status=$2
  [[ $status == 1 ]] || fail "$how: exit status $status, expected 1"
  [[ $(wc -l <"$WORK/err") == 1 ]] || fail "$how: expected one line on stderr, got: $(cat "$WORK/err")"
  [[ ! -s $WORK/out ]] || fail "$how: wrote to standard output: $(od -c "$WORK/out" | head -3)"
  note "$how: $(cat "$WORK/err")"
}

timeout 5 "$VOLTARA" </dev/null >"$WORK/out" 2>"$WORK/err"
expect_refusal "input from /dev/null" $?

echo | timeout 5 "$VOLTARA" >"$WORK/out" 2>"$WORK/err"
expect_refusal "input from a pipe" "${PIPESTATUS[1]}"

# Input a terminal but output a file: no escape sequences in the file.
start_command 80 25 "$(printf 'timeout 5 %q > %q' "$VOLTARA" "$WORK/out")"
expect_exit 1
expect_restored
cp "$(records)/stderr" "$WORK/err"
expect_refusal "output to a file" 1

# A terminal type that curses does not know.
start_game 80 25 TERM=nonexistent-term
expect_exit 1
expect_restored
cp "$(records)/stderr" "$WORK/err"
rm -f "$WORK/out"
[[ -z $(screen_text | tr -d '[:space:]') ]] || fail "drew on the terminal"
expect_refusal "TERM=nonexistent-term" 1
grep -q "nonexistent-term" "$WORK/err" || fail "the message does not name the terminal"

# A terminal that curses knows but that cannot move the cursor nor clear:
# refused the same way, rather than drawn on blank.
start_game 80 25 TERM=dumb
expect_exit 1
expect_restored
cp "$(records)/stderr" "$WORK/err"
rm -f "$WORK/out"
[[ -z $(screen_text | tr -d '[:space:]') ]] || fail "drew on a dumb terminal"
expect_refusal "TERM=dumb" 1
grep -q "TERM=dumb" "$WORK/err" || fail "the message does not name the terminal"

# A TERM with an escape sequence and a bell in it: named in the message as
# an unknown argument is, \xHH for each byte that is no printable ASCII;
# nothing of it reaches the terminal raw.
start_game 80 25 TERM=$'\e[31mRED\e[0m\a'
expect_exit 1
expect_restored
cp "$(records)/stderr" "$WORK/err"
rm -f "$WORK/out"
expect_refusal "TERM with escapes" 1
grep -qF 'TERM=\x1B[31mRED\x1B[0m\x07)' "$WORK/err" || fail "TERM is not shown escaped: $(cat "$WORK/err")"
LC_ALL=C grep -q $'[\x01-\x1f\x7f]' "$WORK/err" && fail "a control byte of TERM reached standard error"
[[ -z $(screen_text | tr -d '[:space:]') ]] || fail "drew on the terminal"
