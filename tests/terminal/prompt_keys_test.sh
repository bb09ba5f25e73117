#!/usr/bin/env bash
# Keys that are no text never hold up nor garble a number prompt: after a
# lone Escape, a function key, or an escape sequence curses does not know,
# the digits typed next are the whole entry and act at once. Letters beyond
# ASCII are text. At a message that waits for a key, an unknown escape
# sequence, a string or a mouse report is no key.
source "$(dirname "$0")/lib.sh"

start_game 80 25 LANG=C.UTF-8

# Typed during the title's wait, a choice waits for the menu's prompt, which
# takes it at once, as the console did.
expect_title
choose 2
reach_main_menu
wait_for "Felicidades" 1 || fail "the choice typed during the title did not reach the menu"
wait_for " Elegir opci" 2 || fail "no menu after the war bond"
note "typed during the title: the menu takes it"

prompt_is() { [[ $(prompt_line) == "$1" ]]; }

# after_keys WHAT ANSWER KEY...: the keys, then "2": within a second the
# prompt holds just that "2", and Enter brings ANSWER to choice 2.
after_keys() {
  local what=$1 answer=$2
  shift 2
  "$@"
  tm send-keys -t "$SESSION" -l 2
  wait_until 1 prompt_is "   2" || fail "$what: the prompt reads '$(prompt_line)', not '   2'"
  keys Enter
  wait_for "$answer" 1 || fail "$what: no '$answer' within a second"
  note "$what: nothing typed, the next digit acts at once"
}

# A lone Escape; the digit comes after curses' short wait for more.
lone_escape() {
  keys Escape
  sleep 0.1
}
after_keys "lone Escape" "RECLUTAS 5" lone_escape
# The money is spent by now: choice 2 only says so.
after_keys "F5" 'No tienes suficiente $' keys F5
after_keys "unknown escape sequence" 'No tienes suficiente $' tm send-keys -t "$SESSION" -H 1b 5b 39 39 7e

# An Escape that ended what came is the Escape key, alone: after a pause,
# "O2" or "[2" is text (no sequence begun before the pause takes it), and
# the game goes on.
for typed in O2 "[2"; do
  keys Escape
  sleep 0.3
  tm send-keys -t "$SESSION" -l "$typed"
  wait_until 1 prompt_is "   $typed" || fail "Escape, a pause, $typed: the prompt reads '$(prompt_line)'"
  keys BSpace BSpace
  wait_until 1 prompt_is "" || fail "Escape, a pause, $typed: Backspace did not empty the prompt"
  kill -0 "$(game_pid)" 2>/dev/null || fail "Escape, a pause, $typed: the game ended"
done
note "Escape, a pause, O2 or [2: typed as such, the game on"

# Letters beyond ASCII are text: echoed as their glyph, and not a number,
# so the choice stays 2 (the bond refused again); the menu comes back.
wait_for " Elegir opci" 2 || fail "no menu"
tm send-keys -t "$SESSION" -l "ñá2"
wait_until 1 prompt_is "   ñá2" || fail "ñá2 is echoed as '$(prompt_line)'"
keys Enter
wait_until 1 prompt_is "   " || wait_until 1 prompt_is "" || fail "no empty prompt after ñá2"
on_screen 'No tienes suficiente $' || fail "the choice did not stay 2"
note "ñá2: echoed as typed, no number"

# An unknown escape sequence is no key either where any key goes on: the
# farewell's message stays, and a key then ends the game.
choose 5
wait_for "Presione una tecla para continuar . . ." 7 || fail "no farewell message"
keys -H 1b 5b 39 39 7e
keys -H 1b 4f 7a
# Nor is a string (a title ended by BEL, a DCS answer) or a mouse report.
keys -H 1b 5d 30 3b 68 6f 6c 61 07
keys -H 1b 50 31 24 72 30 6d 1b 5c
keys -H 1b 5b 4d 20 21 21
sleep 0.5
[[ -e $(records)/status ]] && fail "an unknown escape sequence, a string or a mouse report ended the message that waits for a key"
on_screen "Presione una tecla para continuar . . ." || fail "an unknown escape sequence, a string or a mouse report ended the message"
keys x
expect_exit 0
expect_restored
note "at the message that waits for a key: unknown sequences, strings and mouse reports pass, a key ends it"
