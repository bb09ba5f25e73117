#!/usr/bin/env bash
# Scrolling back on the real terminal: at mission 1's orders prompt, whose
# screen runs far past the bottom, Page Up shows the title that never was on
# the window, with the cursor hidden and a marker; the arrows and Page Down
# move the view; a resize and the small-window notice repaint the very same
# view; a function key brings the live window back, as any key that is no
# scroll key does; and "1" and Enter fly the mission as ever. At 80x25 and
# at 80x24.
source "$(dirname "$0")/lib.sh"

readonly TITLE="Mission 1 - Ataque a Pearl Harbor"

# Both sizes play at once, each in its own session.
SESSION=s25 start_game 80 25 LANG=C.UTF-8
SESSION=s24 start_game 80 24 LANG=C.UTF-8

# to_orders: from the title to mission 1's orders prompt.
to_orders() {
  reach_main_menu
  choose 1
  wait_for " Elegir missi" 3 || fail "no mission menu"
  choose 1
  wait_for "EMPEZAR MISSION" 3 || fail "no orders prompt"
  wait_for " 2- Retirarse" 1 || fail "no order to retreat"
}

# page_back_to_title ROWS: Page Up until the title shows (it is more than
# one page up), the view marked and without a cursor.
page_back_to_title() {
  local rows=$1 pages=0
  off_screen "$TITLE" || fail "the title shows at the prompt without scrolling"
  [[ $(pane cursor_flag) == 1 ]] || fail "no cursor at the orders prompt"
  while off_screen "$TITLE"; do
    ((pages++ < 4)) || fail "no title after four pages back"
    keys PPage
    sleep 0.2
  done
  [[ $(pane cursor_flag) == 0 ]] || fail "the cursor shows in the view"
  # The marker: a down arrow in the bottom row's last cell, left blank
  # by the map.
  expect_at 79 $((rows - 1)) "↓"
  note "$rows rows: $pages pages back, the title, a marker and no cursor"
}

for s in s25 s24; do SESSION=$s expect_title; done
SESSION=s25 to_orders
SESSION=s24 to_orders
SESSION=s25 page_back_to_title 25
SESSION=s24 page_back_to_title 24

# One row at a time: Down moves the title one row up, Up back again.
SESSION=s25
title_row() { screen_text | grep -nF -- "$TITLE" | cut -d: -f1; }
title_on_row() { [[ $(title_row) == "$1" ]]; }
row_before=$(title_row)
keys Down
wait_until 1 title_on_row $((row_before - 1)) || fail "Down did not move the view one row"
keys Up
wait_until 1 title_on_row "$row_before" || fail "Up did not move the view back one row"
note "Up and Down: one row"

# A resize and the notice on the way: the very same view.
view=$(screen_state)
tm resize-window -t "$SESSION" -x 100 -y 30
wait_until 2 eval '[[ $(pane window_height) == 30 ]]' || fail "no resize"
tm resize-window -t "$SESSION" -x 60 -y 20
wait_for "Ventana demasiado" 2 || fail "no notice at 60x20"
tm resize-window -t "$SESSION" -x 80 -y 25
expect_state "$view" "the view after a resize and the notice differs from the one before"
note "resized, the notice, grown back: the very same view"

# Page Down as far as it goes: the live window with its prompt and cursor.
for _ in 1 2 3 4; do keys NPage; done
wait_gone "$TITLE" 2 || fail "Page Down did not bring the live window back"
wait_until 1 eval '[[ $(pane cursor_flag) == 1 ]]' || fail "no cursor at the prompt after Page Down"
[[ $(prompt_line) == "   " || -z $(prompt_line) ]] || fail "the prompt holds '$(prompt_line)'"
keys PPage PPage
wait_for "$TITLE" 2 || fail "no title after paging back again"

# A function key scrolls nothing: like any key that is no scroll key it
# brings the live window back, and at a prompt it types nothing.
for fkey in F5 F12; do
  keys "$fkey"
  wait_gone "$TITLE" 2 || fail "$fkey did not bring the live window back"
  wait_until 1 eval '[[ $(pane cursor_flag) == 1 ]]' || fail "no cursor at the prompt after $fkey"
  [[ $(prompt_line) == "   " || -z $(prompt_line) ]] || fail "$fkey typed '$(prompt_line)'"
  keys PPage PPage
  wait_for "$TITLE" 2 || fail "no title after paging back from $fkey"
done
note "F5 and F12 bring the live window back and type nothing"

# "1" and Enter, typed in the view: the live window, then the flight.
fly() {
  choose 1
  wait_gone "EMPEZAR MISSION" 3 || fail "the orders prompt stayed"
  wait_until 7 flight_started || fail "no flight"
  note "$(pane window_height) rows: 1 and Enter in the view fly the mission"
}
SESSION=s25 fly
SESSION=s24 fly

for s in s25 s24; do
  kill -TERM "$(SESSION=$s game_pid)"
  SESSION=$s expect_signal TERM
  SESSION=$s expect_restored
done
