#!/usr/bin/env bash
# A whole short run on a real terminal: the title for its four seconds, the
# main menu, a war bond, a paste of text at the prompt, and the way out
# through the farewell and its key, ending with status 0 and the terminal
# given back. Beside it, the same menu in the C locale.
source "$(dirname "$0")/lib.sh"

start_game 80 25 LANG=C.UTF-8 LC_ALL=
expect_title 3
shown=$(now_ms)
on_screen "M E N U" && fail "the menu came with the title"
[[ $(pane alternate_on) == 1 ]] || fail "the game is not on its own screen"
[[ $(pane cursor_flag) == 0 ]] || fail "the cursor shows on the title"

expect_idle "$(game_pid)" "during the title's wait"

# The C-locale game starts now, so that both menus come up together. Its
# output is recorded byte for byte.
SESSION=ascii start_game 80 25 LC_ALL=C LANG=C
tm pipe-pane -t ascii -o "cat > $(printf '%q' "$WORK/ascii.raw")"

reach_main_menu
waited=$(($(now_ms) - shown))
((waited >= 3500)) || fail "the title stayed only $waited ms"
note "title banner, then the main menu after $waited ms"

expect_main_menu
note "main menu drawn cell for cell, cursor at the prompt"

expect_idle "$(game_pid)" "waiting at the main menu"
note "no processor time in the title's wait nor while waiting for a number"

# The C locale: line drawing for the box, ASCII stand-ins for the rest, and
# not one byte that is not ASCII on the wire.
SESSION=ascii reach_main_menu 4
SESSION=ascii expect_at 16 1 "l$(printf 'q%.0s' {1..41})k"
SESSION=ascii expect_at 16 3 "x                 M E N U                 x"
SESSION=ascii expect_at 16 11 '3 - GUARDAR "'
SESSION=ascii expect_at 16 15 "5 - SALIR >"
SESSION=ascii expect_at 0 20 " 0 Elegir opcion"
# In the capture a line-drawing cell is its letter between the shifts to
# and from the terminal's graphics set.
SESSION=ascii screen_state | grep -qF $'\016lqqqqqqqqq' || SESSION=ascii fail "the C-locale box is not in line drawing"
SESSION=ascii choose 1
SESSION=ascii wait_for " Elegir mission" 2 || SESSION=ascii fail "no mission menu in the C locale"
SESSION=ascii expect_at 72 0 "vvv"
SESSION=ascii expect_at 2 0 "RECLUTAS 3"
LC_ALL=C grep -q $'[\x80-\xff]' "$WORK/ascii.raw" &&
  SESSION=ascii fail "bytes beyond ASCII sent in the C locale: $(LC_ALL=C grep -ao $'.[\x80-\xff]\+' "$WORK/ascii.raw" | head -3 | od -c | head -4)"
kill -TERM "$(SESSION=ascii game_pid)"
SESSION=ascii expect_signal TERM
SESSION=ascii expect_restored
SESSION=ascii expect_quiet
note "C locale: line drawing and stand-ins, hearts as vvv, only ASCII sent"

choose 2
wait_for 'Felicidades, tienes un nuevo recluta. (-50$)' 2 || fail "no war bond"
expect_at 2 0 "RECLUTAS 4"
expect_at 0 1 'Felicidades, tienes un nuevo recluta. (-50$)'
expect_at 16 4 "║                 M E N U                 ║"
note "war bond: a recruit more, the menu again below the message"

# A paste of many kilobytes: echoed, then not a number, so the last choice
# (the war bond) is made again.
head -c 32768 /dev/zero | tr '\0' 'a' >"$WORK/paste"
tm load-buffer -b paste "$WORK/paste"
tm paste-buffer -b paste -t "$SESSION"
keys Enter
wait_for "RECLUTAS 5" 10 || fail "the paste did not make the last choice again"
expect_at 2 0 "RECLUTAS 5"
off_screen "aaaa" || fail "the pasted text stayed after the prompt"
note "32 KB pasted at the prompt: the last choice again"

choose 5
wait_for "Hasta otra soldado." 2 || fail "no farewell"
farewell=$(now_ms)
banner_shown || fail "no banner on the farewell"
wait_for "Presione una tecla para continuar . . ." 7 || fail "no pause after the farewell"
waited=$(($(now_ms) - farewell))
((waited >= 3500)) || fail "the farewell stayed only $waited ms"
sleep 0.2
[[ -e $(records)/status ]] && fail "the game ended without waiting for a key"
keys x
expect_exit 0
expect_restored
expect_quiet
note "farewell for $waited ms, a key, status 0, terminal restored"
