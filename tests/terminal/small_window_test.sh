# A window too small for the game shows a notice with the size it needs, and
# the whole game screen once it is large enough, at the start and in play.
source "$(dirname "$0")/lib.sh"

start_game 60 20 LANG=C.UTF-8
wait_for "Ventana demasiado pequena" || fail "no notice at 60x20"
wait_for "80x24" 1 || fail "the notice does not give the size needed to start"
screen_text | grep -qF "RECLUTAS" && fail "the game drew in a window too small"

tm resize-window -t "$SESSION" -x 80 -y 25
wait_for "RECLUTAS 3" || fail "no status bar once the window is 80x25"
wait_gone "Ventana" 1 || fail "the notice stayed"
expect_at 2 1 "RECLUTAS 3"
expect_at 72 1 "♥♥♥"
expect_at 30 1 "Rango: Recluta"
expect_at 40 3 "-"
expect_at 2 2 "SUELDO: 100\$"
note "started small: notice, then the status bar at 80x25"

# Shrunk in play: the notice asks for the game's 25 rows; grown larger than
# needed: the game at the top-left corner again, every cell of it.
tm resize-window -t "$SESSION" -x 79 -y 30
wait_for "Ventana demasiado pequena" || fail "no notice at 79x30"
wait_for "80x25" 1 || fail "the notice does not give the game's size"
tm resize-window -t "$SESSION" -x 100 -y 30
wait_for "RECLUTAS 3" || fail "no status bar at 100x30"
expect_at 2 1 "RECLUTAS 3"
expect_at 72 1 "♥♥♥"
expect_at 40 3 "-"
expect_at 2 2 "SUELDO: 100\$"
[[ $(screen_text | grep -c .) == 3 ]] || fail "something beside the game's three rows is drawn"
note "resized in play: notice, then the whole game again"

tm send-keys -t "$SESSION" x
expect_exit 0
expect_restored
note "a key ends the game, terminal restored"

# Exactly 24 rows is enough: the game takes a 24-row window there.
start_game 80 24 LANG=C.UTF-8
wait_for "RECLUTAS 3" || fail "no status bar at 80x24"
screen_text | grep -qF "Ventana" && fail "a notice at 80x24"
expect_at 2 2 "SUELDO: 100\$"
tm send-keys -t "$SESSION" x
expect_exit 0
expect_restored
note "80x24: the game fits"
