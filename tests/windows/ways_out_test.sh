#!/usr/bin/env bash
# The ways out of voltara.exe under wine other than the game's own: Ctrl-C
# pressed twice at once, and the terminal closed under it. Each is a game of
# its own, all started at once.
# Usage: ways_out_test.sh WINE voltara.exe
wine=$1
shift
source "$(dirname "$0")/../terminal/lib.sh"
: "${WINEPREFIX:?}"

command="env WINEDEBUG=-all $(printf '%q ' "$wine" "$VOLTARA")"
SESSION=twice start_command 80 25 "$command"

# The game as the terminal's only process, as a console window opened for
# it has it: closing the terminal closes its console.
SESSION=closed
mkdir -p "$(records)"
tm new-session -d -s closed -x 80 -y 25 "exec $command" || fail "tmux could not start"
pane pane_pid >"$(records)/pid"

SESSION=twice reach_main_menu 15
SESSION=closed reach_main_menu 5

# Whichever press acts, the game ends as Ctrl-C ends a Windows program.
SESSION=twice keys C-c C-c
SESSION=twice expect_exit $((0xC000013A & 0xFF))
[[ $(SESSION=twice pane cursor_flag) == 1 ]] || SESSION=twice fail "cursor left hidden"
note "two Ctrl-C at once: ended, the cursor given back"

pid=$(SESSION=closed game_pid)
tm kill-session -t closed
wait_ended "$pid" 10 || fail "the game outlived its closed terminal"
note "terminal closed at the main menu: the game ended"
