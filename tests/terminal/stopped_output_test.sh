#!/usr/bin/env bash
# Output stopped by Ctrl-S (XOFF) never holds up the end: a quit signal ends
# the game within moments although nobody types Ctrl-Q, with the terminal
# given back. In flight the game is held in a write of its next frame; at a
# prompt, the restore's own bytes would be; a second Ctrl-C a second later
# would be held in the emergency restore's write.
source "$(dirname "$0")/lib.sh"

SESSION=flight start_game 80 25 LANG=C.UTF-8
SESSION=prompt start_game 80 25 LANG=C.UTF-8
SESSION=flight keys 1 Enter 1 Enter 1 Enter
SESSION=prompt reach_main_menu
SESSION=flight wait_until 15 flight_started || SESSION=flight fail "no flight"

# stopped_then WHAT SIGNAL...: Ctrl-S, then each signal a second apart
# while the game lives: dead of the first within two seconds of the last
# one sent, the terminal given back.
stopped_then() {
  local what=$1 first=$2 pid sig sent
  shift
  pid=$(game_pid)
  keys C-s
  sleep 0.3
  for sig in "$@"; do
    kill -"$sig" "$pid" 2>/dev/null
    sent=$(now_ms)
    [[ $sig == "$first" ]] && wait_file "$(records)/status" 1 && break
    sleep 1
  done
  wait_file "$(records)/status" 2 || fail "$what: still alive two seconds after SIG$*, with output stopped"
  note "$what: dead $(($(now_ms) - sent)) ms after the last signal sent"
  expect_signal "$first"
  expect_restored
}

SESSION=flight stopped_then "Ctrl-S in flight, then SIGTERM" TERM
SESSION=prompt stopped_then "Ctrl-S at the menu, then two SIGINT" INT INT
