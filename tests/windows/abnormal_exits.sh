#!/usr/bin/env bash
# The console comes back even when the game leaves by a way it never should:
# an exception out of it, std::terminate, a crash, or a hang that only a
# second Ctrl-C ends. Under wine the console given back shows as the
# terminal's cursor, which the game hides and the player's console shows.
# Usage: abnormal_exits.sh WINE EXIT_HELPER.exe, with the stand-in game built
# from exit_helper.cpp; each way out is a game of its own, all at once.
wine=$1
shift
source "$(dirname "$0")/../terminal/lib.sh"
: "${WINEPREFIX:?}"

# Without wine's debugger, which would otherwise take over a crash and
# decide how it ends: the crash ends as on Windows with no debugger set up.
overrides="mscoree,mshtml=;winedbg.exe=d"
modes=(throw terminate crash hang)
for mode in "${modes[@]}"; do
  SESSION=$mode start_command 80 25 \
    "env WINEDEBUG=-all WINEDLLOVERRIDES=$(printf '%q ' "$overrides" "$wine" "$VOLTARA" "$mode")"
done
for mode in "${modes[@]}"; do
  SESSION=$mode wait_for "JUEGO DE PRUEBA: $mode" 15 || SESSION=$mode fail "$mode: the stand-in did not draw"
  [[ $(SESSION=$mode pane cursor_flag) == 0 ]] || SESSION=$mode fail "$mode: the cursor shows in the game"
  SESSION=$mode keys x
done

# given_back MODE STATUS: the stand-in of that name ended with STATUS and
# gave the console back.
given_back() {
  local SESSION=$1
  expect_exit "$2"
  [[ $(pane cursor_flag) == 1 ]] || fail "$1: the cursor was left hidden"
}

# abort() ends a Windows program with status 3, after the runtime's report.
given_back throw 3
grep -qF "fallo de prueba" "$(SESSION=throw records)/stderr" ||
  SESSION=throw fail "throw: the exception's message was not reported"
note "an exception out of the game: console given back, reported, abort"

given_back terminate 3
note "std::terminate in the game: console given back, abort"

# STATUS_ACCESS_VIOLATION's low byte.
given_back crash $((0xC0000005 & 0xFF))
note "an access violation: console given back before Windows reports it"

# The first Ctrl-C only asks: the stand-in never waits again to hear it.
# The second ends it from the control handler.
SESSION=hang keys C-c
sleep 0.5
[[ -e $(SESSION=hang records)/status ]] && SESSION=hang fail "hang: the first Ctrl-C ended a game that never waits"
[[ $(SESSION=hang pane cursor_flag) == 0 ]] || SESSION=hang fail "hang: the first Ctrl-C gave the console back"
SESSION=hang keys C-c
given_back hang $((0xC000013A & 0xFF))
note "a hung game: the second Ctrl-C ends it, console given back"
