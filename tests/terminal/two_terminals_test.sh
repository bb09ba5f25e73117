#!/usr/bin/env bash
# Input from one terminal, drawing on another (`voltara < /dev/pts/B` run on
# terminal A): curses puts its modes on the terminal it draws on, so that is
# the terminal every way out gives back, a crash's (SEGV, ABRT: restored from
# the handler) as well as a quit's (TERM); the input's terminal keeps its
# settings too.
#
# Each case is a game on a terminal of its own, its keys on another whose
# only process never reads them; all at once.
source "$(dirname "$0")/lib.sh"

cases=(SEGV ABRT TERM)
for name in "${cases[@]}"; do
  SESSION=keys_$name
  mkdir -p "$(records)"
  tm new-session -d -s "$SESSION" -x 80 -y 25 "exec sleep 600" || fail "tmux could not start"
  input=$(pane pane_tty)
  stty -g <"$input" >"$(records)/stty.before" || fail "no settings of the input's terminal"
  echo "$input" >"$(records)/tty"
  SESSION=$name start_command 80 25 "$(printf '%q' "$VOLTARA") < $(printf '%q' "$input")"
done
for SESSION in "${cases[@]}"; do reach_main_menu 10; done

for SESSION in "${cases[@]}"; do
  [[ $(pane alternate_on) == 1 ]] || fail "the game does not draw on its terminal"
  kill -"$SESSION" "$(game_pid)"
done
for SESSION in "${cases[@]}"; do
  expect_signal "$SESSION"
  expect_restored
  wait_gone "M E N U" 2 || fail "the game's screen is still shown"
  input_records=$(SESSION=keys_$SESSION records)
  [[ $(stty -g <"$(cat "$input_records/tty")") == "$(cat "$input_records/stty.before")" ]] ||
    fail "the input's terminal changed"
  note "$SESSION, input on another terminal: the terminal drawn on restored, the input's as it was"
done
