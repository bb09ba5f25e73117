#!/usr/bin/env bash
# The real voltara.exe under wine, in a real terminal (tmux) at 80x25: wine
# shows a console program's screen in the terminal it was started in. Two
# games at once: one goes from the title through the main menu, a war bond
# and mission 1's briefing to the farewell and its key, and ends with status
# 0; the other flies mission 1 with the arrows and "d" and is ended by
# Ctrl-C. Every step has a deadline.
# Usage: play_test.sh WINE voltara.exe
wine=$1
shift
source "$(dirname "$0")/../terminal/lib.sh"
: "${WINEPREFIX:?}"

# start_wine COLUMNS ROWS: the game under wine in a new session.
start_wine() {
  start_command "$1" "$2" "env WINEDEBUG=-all $(printf '%q ' "$wine" "$VOLTARA")"
}

# Exit status of a Windows program ended by Ctrl-C (STATUS_CONTROL_C_EXIT),
# as wine hands it to the shell: its low byte.
ctrl_c_status=$((0xC000013A & 0xFF))

start_wine 80 25
SESSION=flight start_wine 80 25

# Wine takes a few seconds to start a program the first time.
expect_title 15
on_screen "M E N U" && fail "the menu came with the title"
[[ $(pane cursor_flag) == 0 ]] || fail "the cursor shows on the title"
expect_idle "$(game_pid)" "during the title's wait"
note "title banner"

reach_main_menu 10
expect_main_menu
expect_idle "$(game_pid)" "waiting at the main menu"
note "main menu drawn cell for cell, cursor at the prompt, no processor time while waiting"

choose 2
wait_for 'Felicidades, tienes un nuevo recluta. (-50$)' 3 || fail "no war bond"
expect_at 2 0 "RECLUTAS 4"
expect_at 0 1 'Felicidades, tienes un nuevo recluta. (-50$)'
expect_at 16 4 "║                 M E N U                 ║"
note "war bond: a recruit more, the menu again below the message"

# Mission 1's briefing ends at its orders prompt; retreating costs a heart
# and goes back to the mission menu.
choose 1
wait_for " Elegir missión" 3 || fail "no mission menu"
expect_at 72 0 "♥♥♥"
choose 1
wait_for "EMPEZAR MISSION" 3 || fail "no orders prompt"
wait_for " 1- Cumplir ordenes" 1 || fail "no order to fly"
wait_for " 2- Retirarse" 1 || fail "no order to retreat"
note "mission 1's briefing and its orders"
choose 2
wait_for "Capitan: Retirarse es de cobardes NOVATO!" 3 || fail "no reprimand for the retreat"
wait_for " Elegir missión" 5 || fail "no mission menu after the retreat"
expect_at 72 0 "♥♥ "
choose 12
reach_main_menu 3
note "retreat: a heart less, the mission menu, then the main menu"

# Meanwhile the other game reached its menu: it flies.
SESSION=flight reach_main_menu 3
SESSION=flight reach_flight
SESSION=flight expect_at 2 1 "RECLUTAS 3"
SESSION=flight expect_at 72 3 "USA"
SESSION=flight expect_at 40 20 ": |*| :"
SESSION=flight expect_at 40 21 "-*=0=*-"
[[ $(SESSION=flight pane cursor_flag) == 0 ]] || SESSION=flight fail "the cursor shows in flight"
km=$(SESSION=flight row 5)
SESSION=flight keys Left
SESSION=flight wait_until 2 at 38 20 ": |*| :  " || SESSION=flight fail "the left arrow did not move the plane"
SESSION=flight keys Right Right
SESSION=flight wait_until 2 at 42 20 ": |*| :" || SESSION=flight fail "the right arrow did not move the plane"
bullet_above_nose() {
  local rows r
  mapfile -t rows < <(SESSION=flight screen_text)
  for r in {4..18}; do
    [[ ${rows[r]:45:1} == "|" ]] && return 0
  done
  return 1
}
SESSION=flight keys d
wait_until 2 bullet_above_nose || SESSION=flight fail "no bullet above the nose after d"
sleep 2
[[ $(SESSION=flight row 5) != "$km" ]] || SESSION=flight fail "the distance did not count on"
note "flight: the arrows move the plane, d fires, the distance counts"

SESSION=flight keys C-c
SESSION=flight expect_exit "$ctrl_c_status"
SESSION=flight expect_quiet
note "Ctrl-C in flight: ended as Windows ends a program on Ctrl-C"

choose 5
wait_for "Hasta otra soldado." 3 || fail "no farewell"
banner_shown || fail "no banner on the farewell"
wait_for "Presione una tecla para continuar . . ." 7 || fail "no pause after the farewell"
sleep 0.3
[[ -e $(records)/status ]] && fail "the game ended without waiting for a key"
keys x
expect_exit 0
expect_quiet
[[ $(pane cursor_flag) == 1 ]] || fail "cursor left hidden"
cmp -s "$(records)/stty.before" "$(records)/stty.after" || fail "terminal settings changed"
note "farewell, a key, status 0, the cursor and the terminal given back"
