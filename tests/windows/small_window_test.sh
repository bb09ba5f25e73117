#!/usr/bin/env bash
# voltara.exe under wine in a window too small for it: the notice with the
# size it needs, and the game stands still behind it, using no processor
# time; Ctrl-C still ends it. (Wine's console keeps the size it started
# with, so a window growing in play is the console tests' to check.)
# Usage: small_window_test.sh WINE voltara.exe
wine=$1
shift
source "$(dirname "$0")/../terminal/lib.sh"
: "${WINEPREFIX:?}"

start_command 60 20 "env WINEDEBUG=-all $(printf '%q ' "$wine" "$VOLTARA")"
wait_for "Ventana demasiado pequeña:" 15 || fail "no notice at 60x20"
wait_for "80x25 o más" 1 || fail "the notice does not give the size the game needs"
wait_for "60x20)." 1 || fail "the notice does not give the window's size"
[[ $(pane cursor_flag) == 0 ]] || fail "the cursor shows on the notice"
expect_idle "$(game_pid)" "behind the notice"
sleep 4.5
banner_shown && fail "the game drew in a window too small"
on_screen "M E N U" && fail "the game went on behind the notice"
note "60x20: the notice, and the game stands still behind it"

keys C-c
expect_exit $((0xC000013A & 0xFF))
expect_quiet
[[ $(pane cursor_flag) == 1 ]] || fail "cursor left hidden"
note "Ctrl-C at the notice: ended, the cursor given back"
