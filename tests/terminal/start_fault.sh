#!/usr/bin/env bash
# A crash inside curses while it starts, which the rehearsal of the start
# could not foresee, is still a damaged description to the player: the
# terminal given back, one line that says so, status 1. Run as
# `bash start_fault.sh PROGRAM LAUNCHER SHIM`, SHIM the library built from
# start_fault.cpp, which makes curses' start_color crash on a terminal.
source "$(dirname "$0")/lib.sh"

shim=$(realpath "${3:?usage: bash $0 PROGRAM LAUNCHER SHIM}")

# A sanitized game would refuse a library preloaded ahead of its runtime.
start_game 80 25 LANG=C.UTF-8 "LD_PRELOAD=$shim" ASAN_OPTIONS=verify_asan_link_order=0
expect_exit 1
[[ $(wc -l <"$(records)/stderr") == 1 ]] || fail "not one line on standard error: $(cat "$(records)/stderr")"
grep -qF "descripción del terminal (TERM=" "$(records)/stderr" ||
  fail "the line does not say the description is broken: $(cat "$(records)/stderr")"
expect_restored
note "a crash in start_color on the terminal: restored, status 1, one line: $(cat "$(records)/stderr")"
