# Signals end the game with the terminal given back, and the game dies of the
# signal, so the shell sees why it ended (status 128 + the signal's number).
source "$(dirname "$0")/lib.sh"

# quit_by SIGNAL HOW: start, deliver, check the way out.
quit_by() {
    local sig=$1 how=$2 number
    number=$(kill -l "$sig")
    start_game 80 25 LANG=C.UTF-8
    wait_for "RECLUTAS 3" || fail "$sig: no status bar"
    if [[ $how == keys ]]; then
        tm send-keys -t "$SESSION" C-c
    else
        kill -"$sig" "$(game_pid)"
    fi
    expect_exit $((128 + number))
    expect_restored
    wait_gone "RECLUTAS" 2 || fail "$sig: the game's screen is still shown"
    note "$sig ($how): died of it, terminal restored"
}

quit_by INT keys
quit_by TERM kill
quit_by HUP kill
quit_by QUIT kill
# A crash restores from inside its handler, then dies of the same signal.
quit_by SEGV kill
quit_by ABRT kill

# The terminal really going away: the game must end, not read for ever.
start_game 80 25
wait_for "RECLUTAS 3" || fail "no status bar"
pid=$(game_pid)
tm kill-session -t "$SESSION"
tries=100
while kill -0 "$pid" 2>/dev/null; do
    ((tries-- > 0)) || fail "the game outlived its terminal"
    sleep 0.05
done
note "terminal closed: the game ended"
