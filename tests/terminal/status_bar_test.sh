# A new campaign's status bar on a real 80x25 terminal, and the terminal
# given back intact after one key.
source "$(dirname "$0")/lib.sh"

start_game 80 25 LANG=C.UTF-8 LC_ALL=
wait_for "RECLUTAS 3" || fail "no status bar"
expect_at 2 1 "RECLUTAS 3"
expect_at 72 1 "♥♥♥"
expect_at 30 1 "Rango: Recluta"
expect_at 40 3 "-"
expect_at 2 2 "SUELDO: 100\$"
[[ $(pane alternate_on) == 1 ]] || fail "the game is not on its own screen"
[[ $(pane cursor_flag) == 0 ]] || fail "the cursor shows while no number is typed"
tm send-keys -t "$SESSION" x
expect_exit 0
expect_restored
[[ ! -s $WORK/stderr ]] || fail "the game wrote to standard error"
note "status bar in UTF-8, one key, terminal restored"

# Without UTF-8 the hearts become a stand-in, never raw bytes.
start_game 80 25 LC_ALL=C LANG=C
wait_for "RECLUTAS 3" || fail "no status bar in the C locale"
expect_at 72 1 "vvv"
expect_at 30 1 "Rango: Recluta"
tm send-keys -t "$SESSION" Enter
expect_exit 0
expect_restored
note "status bar in the C locale"
