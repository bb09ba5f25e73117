#!/usr/bin/env bash
# A size beyond any screen never costs memory: curses keeps cells for every
# cell of the terminal it believes in (30000 x 30000 would be gigabytes).
# At the start such a size is refused with one line and status 1, whether
# LINES and COLUMNS give it on a terminal that reports 0 x 0, or the
# terminal itself reports it; a terminal that grows to it during the game is
# one of at most 250 x 500 to curses, and the game plays on. Each game runs
# under a limit on its memory far below what such sizes would take.
source "$(dirname "$0")/lib.sh"

# The game's address space, well above its own needs, far below a 30000 x
# 30000 screen's.
limit_kb=60000

# start_sized NAME STTY [NAME=VALUE ...]: the game, limited, on its terminal
# set first with `stty STTY`.
start_sized() {
  local SESSION=$1 size=$2
  shift 2
  start_command 80 25 "bash -c $(printf '%q' "stty $size; ulimit -v $limit_kb; exec env $(printf '%q ' "$@")$(printf '%q' "$VOLTARA")")"
}

start_sized from_env "rows 0 cols 0" LINES=30000 COLUMNS=30000 LANG=C.UTF-8
start_sized from_lines "rows 0 cols 0" LINES=30000 LANG=C.UTF-8
start_sized from_terminal "rows 30000 cols 30000" LANG=C.UTF-8
start_sized grows "rows 25 cols 80" LANG=C.UTF-8

# refused NAME TEXT: status 1, one line on standard error that says TEXT,
# the terminal as it was.
refused() {
  local SESSION=$1
  expect_exit 1
  [[ $(wc -l <"$(records)/stderr") == 1 ]] || fail "not one line on standard error"
  grep -qF -- "$2" "$(records)/stderr" || fail "the line does not say '$2': $(cat "$(records)/stderr")"
  expect_restored
  note "$SESSION: refused, one line: $(cat "$(records)/stderr")"
}
refused from_env "LINES y COLUMNS dan al terminal 30000 filas y 30000 columnas"
refused from_lines "30000 filas"
refused from_terminal "el terminal dice medir 30000 filas y 30000 columnas"

# peak_kb PID: the most memory the process has held.
peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }

SESSION=grows
reach_main_menu 10
before=$(peak_kb "$(game_pid)")
stty -F "$(pane pane_tty)" rows 30000 cols 30000 || fail "the terminal's size could not be set"
sleep 1
process_gone "$(game_pid)" && fail "the game ended when its terminal grew to 30000 x 30000"
after=$(peak_kb "$(game_pid)")
((after < 40000)) || fail "the game holds $after kB at 30000 x 30000"
stty -F "$(pane pane_tty)" rows 25 cols 80
choose 5
wait_for "Presione una tecla para continuar" 5 || fail "the game does not answer after its terminal grew"
keys x
expect_exit 0
expect_restored
note "grown to 30000 x 30000 in play: ${before} kB at most before, ${after} kB after; the game played on"
