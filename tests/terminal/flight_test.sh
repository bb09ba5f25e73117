#!/usr/bin/env bash
# Mission 1 flown on a real 80x25 terminal: the mission menu's status bar,
# the flight screen's widgets and plane at their cells, an arrow and a shot
# taking effect within a few ticks, and Ctrl-C in flight ending the game by
# SIGINT with the terminal given back.
source "$(dirname "$0")/lib.sh"

start_game 80 25 LANG=C.UTF-8 LC_ALL=
reach_main_menu

# The mission menu's text runs a row past the bottom, so at its prompt the
# status bar stands a row higher than where it was drawn.
choose 1
wait_for " Elegir missión" 3 || fail "no mission menu"
expect_at 2 0 "RECLUTAS 3"
expect_at 30 0 "Rango: Recluta"
expect_at 72 0 "♥♥♥"
expect_at 2 1 "SUELDO: 100\$"
expect_at 40 2 "-"
note "mission menu with the status bar"

choose 1
wait_for "EMPEZAR MISSION" 3 || fail "no orders prompt"
wait_for " 1- Cumplir ordenes" 1 || fail "no order to fly"
wait_for " 2- Retirarse" 1 || fail "no order to retreat"
choose 1
# The pre-flight messages scroll off under their drawing at once.
wait_gone "EMPEZAR MISSION" 3 || fail "the orders prompt stayed"
shown=$(now_ms)
(($(screen_text | grep -c .) >= 20)) || fail "no pre-flight drawing"
wait_until 7 flight_started || fail "no flight"
waited=$(($(now_ms) - shown))
((waited >= 3500)) || fail "the pre-flight screen stayed only $waited ms"
note "pre-flight screen for $waited ms, then the flight"

# Enemies start far from the plane: nothing can hit it in the first second.
expect_at 2 1 "RECLUTAS 3"
expect_at 30 1 "Rango: Recluta"
expect_at 72 1 "♥♥♥"
expect_at 40 3 "-"
expect_at 72 3 "USA"
expect_at 40 19 "   |   "
expect_at 40 20 ": |*| :"
expect_at 40 21 "-*=0=*-"
[[ $(pane cursor_flag) == 0 ]] || fail "the cursor shows in flight"
km=$(row 5)
note "flight: status widgets, label, distance and plane at their cells"

keys Left
wait_until 1 at 38 20 ": |*| :  " || fail "the left arrow did not move the plane to column 38"
expect_at 38 21 "-*=0=*-  "
expect_at 38 19 "   |     "
note "left arrow: the plane at column 38"

# The bullet leaves the nose (column 41) and climbs a row per tick.
bullet_above_nose() {
  local rows r
  mapfile -t rows < <(screen_text)
  for r in {4..18}; do
    [[ ${rows[r]:41:1} == "|" ]] && return 0
  done
  return 1
}
keys d
wait_until 1 bullet_above_nose || fail "no bullet above the nose after d"
[[ $(row 5) != "$km" ]] || fail "the distance did not count on"
note "d: a bullet above the nose; the distance counts"

# A lone Escape is known for one within a few milliseconds: the flight
# does not stand still waiting for the rest of a sequence.
km_now() { row 5 | tr -dc 0-9; }
km=$(km_now)
keys Escape
sleep 0.5
(($(km_now) - km >= 3)) || fail "the flight stalled after a lone Escape: $km KM, then $(km_now) KM"
note "a lone Escape in flight: the ticks go on ($km to $(km_now) KM in half a second)"

keys C-c
expect_signal INT
expect_restored
wait_gone "RECLUTAS" 2 || fail "the game's screen is still shown"
expect_quiet
note "Ctrl-C in flight: died of SIGINT, terminal restored"
