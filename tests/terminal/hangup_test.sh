#!/usr/bin/env bash
# Closing the terminal ends the game within moments, wherever it is.
#
# Under the recording shell, which outlives the hangup, the game gets no
# signal: its input simply ends, which it must take as the end of the game
# (status 0). Alone in its terminal, it is hung up on and gets SIGHUP.
# Each case is a game of its own, all started at once.
source "$(dirname "$0")/lib.sh"

prompts=(menu missions orders)
for name in "${prompts[@]}" flight notice; do
  SESSION=$name start_game 80 25 LANG=C.UTF-8
done
SESSION=alone start_alone 80 25
# Too small from the start: the notice before the game has begun.
SESSION=small start_game 60 20 LANG=C.UTF-8

for name in "${prompts[@]}" flight alone notice; do
  SESSION=$name reach_main_menu
done
for name in missions orders; do
  SESSION=$name choose 1
  SESSION=$name wait_for " Elegir missi" 3 || SESSION=$name fail "no mission menu"
done
SESSION=orders choose 1
SESSION=orders wait_for " 2- Retirarse" 3 || SESSION=orders fail "no orders prompt"
# Both flights start together; the pre-flight wait takes four seconds.
for name in flight alone; do
  SESSION=$name choose 1
  SESSION=$name wait_for " Elegir missi" 3 || SESSION=$name fail "no mission menu"
  SESSION=$name choose 1
  SESSION=$name wait_for "EMPEZAR MISSION" 3 || SESSION=$name fail "no orders prompt"
  SESSION=$name choose 1
done

# closed_ends SESSION: the terminal closed, the game ends at once, by itself.
closed_ends() {
  local SESSION=$1 pid
  pid=$(game_pid)
  tm kill-session -t "$SESSION"
  wait_file "$(records)/status" 2 || fail "$SESSION: the game outlived its terminal by two seconds"
  wait_ended "$pid" 1 || fail "$SESSION: the game's process stayed"
  expect_exit 0
}

for name in "${prompts[@]}"; do
  closed_ends "$name"
  note "terminal closed at the $name prompt: the game ended with status 0"
done

# Behind the small-window notice the game stands still, but a closed
# terminal still ends it: in play, and before the game has begun.
tm resize-window -t notice -x 60 -y 20
SESSION=notice wait_for "Ventana demasiado pequeña" 2 || SESSION=notice fail "no notice"
closed_ends notice
note "terminal closed behind the notice in play: the game ended with status 0"
SESSION=small wait_for "Ventana demasiado pequeña" 1 || SESSION=small fail "no notice at the start"
closed_ends small
note "terminal closed behind the notice at the start: the game ended with status 0"

for name in alone flight; do
  SESSION=$name wait_until 7 flight_started || SESSION=$name fail "no flight"
done
pid=$(SESSION=alone game_pid)
tm kill-session -t alone
wait_ended "$pid" 2 || SESSION=alone fail "alone in its terminal: the game outlived the hangup by two seconds"
note "terminal closed in flight, the game alone in it: the game ended"

closed_ends flight
note "terminal closed in flight: the game ended with status 0"
