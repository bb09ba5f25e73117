# Ctrl-Z gives the terminal back to the shell in its own state; fg brings the
# whole game screen back, repainted from the game's model.
#
# The shell is dash: bash puts its own terminal settings back when a job
# stops, which would hide a game that left them changed.
source "$(dirname "$0")/lib.sh"

tm new-session -d -s "$SESSION" -x 80 -y 25 \
    "env -i PATH=$(printf '%q' "$PATH") HOME=$(printf '%q' "$WORK") TERM=screen LANG=C.UTF-8 PS1='listo\$ ' dash -i"
wait_for 'listo$' || fail "no shell prompt"
tm send-keys -t "$SESSION" "stty -g > $(printf '%q' "$WORK/stty.before"); $(printf '%q' "$VOLTARA"); echo estado=\$?" Enter
wait_for "RECLUTAS 3" || fail "no status bar"
[[ $(pane keypad_cursor_flag) == 1 ]] || fail "the arrows are not in the mode curses reads"

tm send-keys -t "$SESSION" C-z
wait_for "Stopped" || fail "the game did not stop"
wait_for "estado=148" 1 || fail "the shell did not see a stop by SIGTSTP"
wait_gone "RECLUTAS" 1 || fail "the game's screen stayed while stopped"
[[ $(pane alternate_on) == 0 ]] || fail "still on the game's screen while stopped"
[[ $(pane cursor_flag) == 1 ]] || fail "cursor hidden while stopped"
tm send-keys -t "$SESSION" "stty -g > $(printf '%q' "$WORK/stty.after")" Enter
wait_file "$WORK/stty.after" 5 || fail "no terminal settings while stopped"
cmp -s "$WORK/stty.before" "$WORK/stty.after" ||
    fail "terminal settings changed while stopped: $(cat "$WORK/stty.before") -> $(cat "$WORK/stty.after")"
note "Ctrl-Z: the shell has its terminal back"

tm send-keys -t "$SESSION" "clear; fg" Enter
wait_for "RECLUTAS 3" || fail "no status bar after fg"
expect_at 2 1 "RECLUTAS 3"
expect_at 72 1 "♥♥♥"
expect_at 30 1 "Rango: Recluta"
expect_at 40 3 "-"
expect_at 2 2 "SUELDO: 100\$"
[[ $(pane alternate_on) == 1 ]] || fail "not on the game's screen after fg"
[[ $(pane cursor_flag) == 0 ]] || fail "cursor shown after fg"
[[ $(pane keypad_cursor_flag) == 1 ]] || fail "arrows left in the other mode after fg"
note "fg: the game screen repainted"

# The game still reads its key and ends normally.
tm send-keys -t "$SESSION" x
wait_gone "RECLUTAS" || fail "the game did not end on a key after fg"
tm send-keys -t "$SESSION" "echo fin=\$?" Enter
wait_for "fin=0" || fail "the game did not end with status 0 after fg"
note "a key after fg ends the game"
