#!/usr/bin/env bash
# LINES and COLUMNS left in the environment by another window never win over
# the terminal's own size: too small ones do not hold the game behind the
# small-window notice, too large ones do not draw it cut off, and a wrong
# LINES=24 does not give an 80x25 terminal the 24-row window. Beside them
# all, the same game without the variables, to compare with.
source "$(dirname "$0")/lib.sh"

SESSION=plain start_game 80 25 LANG=C.UTF-8
SESSION=small start_game 80 25 LANG=C.UTF-8 LINES=10 COLUMNS=40
SESSION=large start_game 80 20 LANG=C.UTF-8 LINES=25 COLUMNS=132
SESSION=rows24 start_game 80 25 LANG=C.UTF-8 LINES=24

SESSION=plain reach_main_menu
plain=$(SESSION=plain screen_state)
for s in small rows24; do
  SESSION=$s reach_main_menu 2
  SESSION=$s expect_state "$plain" "$s: the menu is not the one of a plain 80x25 game"
done
note "80x25 with LINES=10 COLUMNS=40, and with LINES=24: the very menu of a plain 80x25 game"

SESSION=large wait_for "Ventana demasiado pequeña" 1 || SESSION=large fail "80x20 with LINES=25 COLUMNS=132: no notice"
SESSION=large wait_for "80x24 o más (ahora 80x20)" 1 || SESSION=large fail "the notice does not give the real size"
tm resize-window -t large -x 80 -y 25
SESSION=large reach_main_menu
SESSION=large expect_state "$plain" "80x20 grown to 80x25: the menu is not the 80x25 one"
note "80x20 with LINES=25 COLUMNS=132: the notice with the real size, then the menu once grown"

for s in plain small large rows24; do
  kill -TERM "$(SESSION=$s game_pid)"
  SESSION=$s expect_signal TERM
  SESSION=$s expect_restored
done
