#!/usr/bin/env bash
# The terminal comes back even when the game leaves by a way it never should:
# an exception out of it, std::terminate, a stack overflow, or a hang that
# only a second Ctrl-C ends. Run as `bash abnormal_exits.sh EXIT_HELPER
# LAUNCHER`, with the stand-in game built from exit_helper.cpp.
source "$(dirname "$0")/lib.sh"

# leave_by MODE SIGNAL: the stand-in draws, reads a key, leaves by MODE and
# dies of SIGNAL, the terminal given back.
leave_by() {
  local mode=$1 signal=$2
  start_command 80 25 "$(printf '%q %q' "$VOLTARA" "$mode")"
  wait_for "JUEGO DE PRUEBA: $mode" 3 || fail "$mode: the stand-in did not draw"
  [[ $(pane alternate_on) == 1 ]] || fail "$mode: not on the game's screen"
  keys x
  expect_signal "$signal"
  expect_restored
  wait_gone "JUEGO DE PRUEBA" 1 || fail "$mode: the game's screen is still shown"
}

# The exception leaves the game with the terminal already restored, so the
# runtime's report of it is readable.
leave_by throw ABRT
grep -qF "fallo de prueba" "$(records)/stderr" || fail "throw: the exception's message was not reported"
note "an exception out of the game: terminal restored, reported, SIGABRT"

leave_by terminate ABRT
note "std::terminate in the game: terminal restored, SIGABRT"

leave_by overflow SEGV
note "a stack overflow: terminal restored from the handler, SIGSEGV"

# The first Ctrl-C only asks: the stand-in never waits again to hear it.
# The second ends it from the handler.
leave_by_hang() {
  start_command 80 25 "$(printf '%q hang' "$VOLTARA")"
  wait_for "JUEGO DE PRUEBA: hang" 3 || fail "hang: the stand-in did not draw"
  keys x
  sleep 0.2
  keys C-c
  sleep 0.5
  [[ -e $(records)/status ]] && fail "hang: the first Ctrl-C ended a game that never waits"
  [[ $(pane alternate_on) == 1 ]] || fail "hang: the first Ctrl-C left the game's screen"
  keys C-c
  expect_signal INT
  expect_restored
  wait_gone "JUEGO DE PRUEBA" 1 || fail "hang: the game's screen is still shown"
}
leave_by_hang
note "a hung game: the second Ctrl-C ends it, SIGINT, terminal restored"
