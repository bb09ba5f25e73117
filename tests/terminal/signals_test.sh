#!/usr/bin/env bash
# Signals end the game with the terminal given back, and the game dies of the
# signal, so the shell sees why it ended: its parent, the launcher, must find
# it killed by that signal, not merely exiting with status 128 + its number.
# Each case is a game of its own, all started at once.
source "$(dirname "$0")/lib.sh"

cases=(INT TERM HUP QUIT SEGV ABRT twice title)
for name in "${cases[@]}"; do
  SESSION=$name start_game 80 25 LANG=C.UTF-8
done

# During the title's wait: the clock's sleep wakes for it.
SESSION=title expect_title 3
kill -TERM "$(SESSION=title game_pid)"
SESSION=title expect_signal TERM
SESSION=title expect_restored
note "TERM during the title: died of it, terminal restored"

# At the main menu's prompt: the blocking read wakes for it.
for name in "${cases[@]}"; do
  [[ $name == title ]] || SESSION=$name reach_main_menu
done

# ends_by SIGNAL: the game of that name died of it and gave the terminal back.
ends_by() {
  local SESSION=$1
  expect_signal "$1"
  expect_restored
  wait_gone "M E N U" 2 || fail "$1: the game's screen is still shown"
}

SESSION=INT keys C-c
ends_by INT
note "INT (Ctrl-C): died of it, terminal restored"

# A crash restores from inside its handler, then dies of the same signal.
for sig in TERM HUP QUIT SEGV ABRT; do
  kill -"$sig" "$(SESSION=$sig game_pid)"
  ends_by "$sig"
  note "$sig: died of it, terminal restored"
done

# Two Ctrl-C at once: whichever acts, the game dies of SIGINT, restored.
SESSION=twice keys C-c C-c
SESSION=twice expect_signal INT
SESSION=twice expect_restored
note "two Ctrl-C at once: died of SIGINT, terminal restored"
