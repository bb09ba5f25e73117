#!/usr/bin/env bash
# A signal that the shell told the game to ignore stays ignored: started with
# SIGINT and SIGHUP ignored (`trap '' INT HUP` in the shell that starts it,
# as nohup does for SIGHUP), Ctrl-C and `kill -HUP` leave the game at its
# menu, still reading; every other quit signal still ends it, terminal
# restored. (The launcher starts every other test's game with the default
# actions.)
source "$(dirname "$0")/lib.sh"

for SESSION in menu flight; do
  start_command 80 25 "bash -c $(printf '%q' "trap '' INT HUP; exec env LANG=C.UTF-8 $(printf '%q' "$VOLTARA")")"
done
SESSION=flight keys 1 Enter 1 Enter 1 Enter

# ignores WHERE: Ctrl-C, Ctrl-C again (the second of two quits from the
# handler), and SIGHUP: the game lives on.
ignores() {
  keys C-c
  sleep 0.3
  keys C-c
  kill -HUP "$(game_pid)"
  sleep 1
  [[ -e $(records)/status ]] && fail "$1: ended by $(cat "$(records)/status") with SIGINT and SIGHUP ignored"
}

SESSION=menu
reach_main_menu 10
ignores "menu"
on_screen "M E N U" || fail "menu: the menu is gone"
choose 5
wait_for "Presione una tecla para continuar" 5 || fail "menu: the game no longer reads its prompt"
keys x
expect_exit 0
expect_restored
note "menu: Ctrl-C twice and SIGHUP ignored; choice 5 ends the game, status 0"

SESSION=flight
wait_until 20 flight_started || fail "no flight"
ignores "flight"
# Within a moment: an enemy falling through the distance's row may hide a
# digit of it in any one look.
wait_until 2 flight_started || fail "flight: the flight is gone"
kill -TERM "$(game_pid)"
expect_signal TERM
expect_restored
note "flight: Ctrl-C twice and SIGHUP ignored; SIGTERM still ends it"
