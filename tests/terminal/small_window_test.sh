#!/usr/bin/env bash
# A window too small for the game shows a notice with the size it needs, and
# the whole game screen once it is large enough, at the start and in play.
# While the notice shows, the game is paused: no wait runs on, no flight
# tick passes, and the keys typed at the notice are dropped.
source "$(dirname "$0")/lib.sh"

readonly NOTICE="Ventana demasiado pequeña: agrándela"

# Exactly 24 rows is enough: the game takes a 24-row window there. It runs
# alongside the small one, and so does a flight, and a game in the C locale.
SESSION=fits start_game 80 24 LANG=C.UTF-8
SESSION=flight start_game 80 25 LANG=C.UTF-8
SESSION=takeoff start_game 80 25 LANG=C.UTF-8
SESSION=ascii start_game 60 20 LC_ALL=C

start_game 60 20 LANG=C.UTF-8
wait_for "$NOTICE" || fail "no notice at 60x20"
wait_for "80x24 o más (ahora" 1 || fail "the notice does not give the size needed to start"
# Typed at the notice, a choice is dropped: the player could not see it.
choose 2
sleep 0.5
banner_shown && fail "the game drew in a window too small"
note "started small: the notice, in Spanish with its accents"

# Without Unicode, plain letters stand in for the accents.
SESSION=ascii wait_for "Ventana demasiado pequena: agrandela a 80x24 o mas (ahora" 1 ||
  SESSION=ascii fail "no notice in plain letters in the C locale"
kill -TERM "$(SESSION=ascii game_pid)"
SESSION=ascii expect_signal TERM
note "C locale: the notice in plain letters"

tm resize-window -t "$SESSION" -x 80 -y 25
expect_title 2
grown=$(now_ms)
off_screen "Ventana" || fail "the notice stayed"
reach_main_menu
# The game began once it had room: its title had its whole four seconds.
(($(now_ms) - grown >= 3500)) || fail "the title's wait began while the notice was up"
sleep 0.3
off_screen "Felicidades" || fail "the choice typed at the notice reached the menu"
note "grown to 80x25: the title, then the menu; what was typed at the notice is gone"

# Shrunk in play: the notice asks for the game's 25 rows; a choice typed
# at it is dropped; back to the same size: every cell, its colours and the
# cursor as they were.
before=$(screen_state)
tm resize-window -t "$SESSION" -x 79 -y 30
wait_for "$NOTICE" || fail "no notice at 79x30"
wait_for "80x25" 1 || fail "the notice does not give the game's size"
choose 2
sleep 0.3
tm resize-window -t "$SESSION" -x 80 -y 25
expect_state "$before" "the screen after growing back differs from the one before"
note "shrunk at the menu: the notice; grown back: the very same screen, nothing typed"

# Shrunk again, then larger than needed: the game at the top-left corner,
# the rest blank (the capture drops blank rows and blanks at row ends).
text_before=$(screen_text)
tm resize-window -t "$SESSION" -x 60 -y 20
wait_for "$NOTICE" || fail "no notice at 60x20 in play"
tm resize-window -t "$SESSION" -x 100 -y 30
text_is() { [[ $(pane window_height) == 30 && $(screen_text) == "$1" ]]; }
wait_until 2 text_is "$text_before" || {
  diff <(echo "$text_before") <(screen_text) >&2
  fail "at 100x30 the screen is not the game's alone at the top-left"
}
choose 2
wait_for "Felicidades" 2 || fail "no war bond at 100x30"
expect_at 2 0 "RECLUTAS 4"
note "grown to 100x30: the game at the top-left, and it goes on"

# Resized many times a second: no crash, and the very same screen once the
# size settles.
before=$(screen_state)
for i in $(seq 1 50); do
  tm resize-window -t "$SESSION" -x $((60 + i % 3 * 20)) -y $((20 + i % 4 * 3))
  sleep 0.01
done
tm resize-window -t "$SESSION" -x 100 -y 30
expect_state "$before" "the screen after a storm of resizes differs from the one before"
kill -0 "$(game_pid)" 2>/dev/null || fail "the game died in a storm of resizes"
note "fifty resizes in about a second: the same screen"

kill -TERM "$(game_pid)"
expect_signal TERM
expect_restored

# A flight stops behind the notice: the distance does not count on, the
# plane takes none of the keys typed at it, and growing back goes on from
# where it stopped.
SESSION=flight
reach_flight
km_now() { row 5 | tr -dc 0-9; }
km=$(km_now)
tm resize-window -t "$SESSION" -x 60 -y 20
wait_for "$NOTICE" 1 || fail "no notice in flight"
keys Left Left Left d
sleep 2
tm resize-window -t "$SESSION" -x 80 -y 25
wait_until 1 flight_started || fail "no flight after growing back"
resumed=$(km_now)
# Two seconds are 28 ticks: a flight that ran on would be far ahead.
((resumed - km < 10)) || fail "the flight ran on behind the notice: $km KM, then $resumed KM after two seconds"
expect_at 40 20 ": |*| :"
expect_at 72 1 "♥♥♥"
wait_until 1 eval '(($(km_now) > resumed))' || fail "the flight did not go on"
note "flight: $km KM before the notice, $resumed KM after two seconds of it, the plane where it was"
kill -TERM "$(game_pid)"
expect_signal TERM
expect_restored

SESSION=fits reach_main_menu 1
SESSION=fits off_screen "Ventana" || SESSION=fits fail "a notice at 80x24"
[[ $(SESSION=fits pane cursor_y) == 23 ]] || SESSION=fits fail "the prompt is not on the last row"
SESSION=fits choose 2
SESSION=fits wait_for "Felicidades" 2 || SESSION=fits fail "no war bond at 80x24"
kill -TERM "$(SESSION=fits game_pid)"
SESSION=fits expect_signal TERM
SESSION=fits expect_restored
note "80x24: the game fits"

# Time behind the notice does not count toward a timed wait: shrunk a
# second into the take-off screen's four, for longer than all four, and
# grown back, the screen still stands its three seconds more.
SESSION=takeoff
reach_main_menu 1
reach_takeoff
sleep 1
tm resize-window -t "$SESSION" -x 60 -y 20
wait_for "$NOTICE" 1 || fail "no notice during the take-off screen"
sleep 4.5
tm resize-window -t "$SESSION" -x 80 -y 25
grown=$(now_ms)
wait_gone "$NOTICE" 1 || fail "the notice stayed"
sleep 2
flight_started && fail "the take-off screen ended $(($(now_ms) - grown)) ms after the notice: its time ran on behind it"
wait_until 3 flight_started || fail "no flight after the take-off screen"
note "take-off screen: $(($(now_ms) - grown)) ms more after the notice, as it had three seconds left"
kill -TERM "$(game_pid)"
expect_signal TERM
expect_restored
