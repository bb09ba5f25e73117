# shellcheck shell=bash
# Helpers for the real-terminal tests: each game runs in a detached tmux
# session on a private tmux server, under a small shell script that records
# the terminal settings before and after it, and under the launcher
# (launcher.cpp), its parent, which records how it ended: an exit status or
# the signal it died of.
#
# A test script sources this file and is run as
# `bash script.sh PROGRAM LAUNCHER`, LAUNCHER the launcher's binary (or
# VOLTARA_LAUNCHER in the environment).
# Every wait has a deadline, so a game that hangs fails the test.
#
# Several games can run at once, one per session: the helpers act on the
# session named by SESSION, so `SESSION=b wait_for TEXT` looks at game b.
# Each session keeps its records in $WORK/<session>/.

set -u
# shellcheck source=../lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

VOLTARA=$(realpath "${1:?usage: bash $0 /path/to/voltara /path/to/launcher}")
# The launcher may also come from the environment, for scripts whose own
# arguments follow the program (the Windows build's, which cannot build it).
LAUNCHER=$(realpath "${VOLTARA_LAUNCHER:-${2:?usage: bash $0 /path/to/voltara /path/to/launcher}}")
# The tests' own string handling counts characters, not bytes.
export LC_ALL=C.UTF-8
unset LANG LANGUAGE
WORK=$(mktemp -d "${TMPDIR:-/tmp}/voltara-term.XXXXXX")
SOCKET="voltara-test-$$-$RANDOM"
SESSION=game

tm() { tmux -L "$SOCKET" -f /dev/null "$@"; }

records() { echo "$WORK/$SESSION"; }

# A game the test left running (a failed check, a game that outlived its
# terminal) is ended by its own process id, and only if it is still ours.
kill_leftovers() {
  local file pid
  for file in "$WORK"/*/pid; do
    [[ -s $file && ! -e ${file%/pid}/status ]] || continue
    pid=$(cat "$file")
    tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline" | grep -qF -- "$(basename "$VOLTARA")" &&
      kill -KILL "$pid" 2>/dev/null
  done
}

cleanup() {
  kill_leftovers
  tm kill-server 2>/dev/null
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$SOCKET"
  rm -rf "$WORK"
}
trap cleanup EXIT

screen_text() { tm capture-pane -p -t "$SESSION" 2>/dev/null; }

# Everything a repaint must bring back: every cell with its colours and
# attributes, and the cursor: whether it shows, and where if it does (a
# hidden cursor stands wherever the last cell written left it).
screen_state() {
  tm capture-pane -p -e -t "$SESSION" 2>/dev/null
  tm display-message -p -t "$SESSION" '#{?cursor_flag,cursor #{cursor_x}#,#{cursor_y} shown,cursor hidden}' 2>/dev/null
}

state_is() { [[ $(screen_state) == "$1" ]]; }

# expect_state STATE WHAT: within two seconds the screen is STATE again, as
# screen_state gave it.
expect_state() {
  wait_until 2 state_is "$1" && return 0
  diff <(echo "$1") <(screen_state) >&2
  fail "$2"
}

# What a failure shows besides its message (fail, in tests/lib.sh): the
# screen of the game it was about, and what that game wrote to stderr.
fail_context() {
  echo "--- screen of session $SESSION:"
  screen_text
  if [[ -s $(records)/stderr ]]; then
    echo "--- stderr:"
    cat "$(records)/stderr"
  fi
}

on_screen() { screen_text | grep -qF -- "$1"; }
off_screen() { ! on_screen "$1"; }
file_filled() { [[ -s $1 ]]; }
process_gone() { ! kill -0 "$1" 2>/dev/null; }

# wait_file FILE [SECONDS]: until FILE exists and is not empty.
wait_file() { wait_until "${2:-5}" file_filled "$1"; }
# wait_for TEXT [SECONDS]: until TEXT is on the screen.
wait_for() { wait_until "${2:-5}" on_screen "$1"; }
# wait_gone TEXT [SECONDS]: until TEXT is no longer on the screen.
wait_gone() { wait_until "${2:-5}" off_screen "$1"; }
# wait_ended PID [SECONDS]: until the process is gone.
wait_ended() { wait_until "${2:-5}" process_gone "$1"; }

# start_command COLUMNS ROWS COMMAND: a new session of that size running the
# shell text COMMAND (which execs the program) between the recordings, under
# the launcher: the program's process id goes to the records' pid, its
# ending to their status ("exit N" or "signal N"). The recording shell keeps
# its pane open afterwards, so the screen can still be read, unless the
# terminal itself is gone.
start_command() {
  local columns=$1 rows=$2 command=$3 dir
  dir=$(records)
  tm kill-session -t "$SESSION" 2>/dev/null
  rm -rf "$dir"
  mkdir -p "$dir"
  {
    # A Ctrl-C or a hangup reaches this shell too: it must live on to
    # see the terminal afterwards. Caught, not ignored, so the game
    # starts with the defaults.
    echo "trap true INT QUIT HUP"
    echo "ulimit -c 0"
    printf 'stty -g > %q\n' "$dir/stty.before"
    printf '%q %q %q bash -c %q\n' "$LAUNCHER" "$dir/pid" "$dir/status" \
      "exec $command 2> $(printf '%q' "$dir/stderr")"
    printf 'stty -g > %q 2>/dev/null || exit\n' "$dir/stty.after"
    echo "exec sleep 600"
  } >"$dir/run.sh"
  tm new-session -d -s "$SESSION" -x "$columns" -y "$rows" "bash $dir/run.sh" ||
    fail "tmux could not start"
  wait_file "$dir/pid" 5 || fail "the game did not start"
}

# start_game COLUMNS ROWS [NAME=VALUE ...]: the game, with those variables
# added to its environment.
start_game() {
  local columns=$1 rows=$2
  shift 2
  start_command "$columns" "$rows" "env $( (($#)) && printf '%q ' "$@")$(printf '%q' "$VOLTARA")"
}

# start_alone COLUMNS ROWS: the game as the terminal's only process, as a
# terminal window started with the game as its command has it; closing the
# terminal hangs up on the game itself. Nothing records its end.
start_alone() {
  local dir
  dir=$(records)
  tm kill-session -t "$SESSION" 2>/dev/null
  rm -rf "$dir"
  mkdir -p "$dir"
  tm new-session -d -s "$SESSION" -x "$1" -y "$2" "exec $(printf '%q' "$VOLTARA") 2> $(printf '%q' "$dir/stderr")" ||
    fail "tmux could not start"
  pane pane_pid >"$dir/pid"
}

game_pid() { cat "$(records)/pid"; }

# row N: screen row N (counted from 0), trailing blanks trimmed.
row() { screen_text | sed -n "$(($1 + 1))p"; }

# at COLUMN ROW TEXT: whether TEXT stands on the screen from that cell.
at() {
  local col=$1 r=$2 text=$3 line
  # The capture trims trailing blanks; TEXT may end in blanks.
  line="$(row "$r")$(printf '%100s' '')"
  [[ ${line:col:${#text}} == "$text" ]]
}

# expect_at COLUMN ROW TEXT: TEXT stands on the screen from that cell.
expect_at() {
  at "$@" || fail "expected '$3' at column $1 row $2, row is: '$(row "$2")'"
}

# pane FORMAT: a tmux fact about the pane, e.g. pane alternate_on.
pane() { tm display-message -p -t "$SESSION" "#{$1}"; }

# keys KEY...: tmux key names (Enter, C-c, Left) or text, to the game.
keys() { tm send-keys -t "$SESSION" "$@"; }
# choose N: N typed at a number prompt, then Enter.
choose() { tm send-keys -t "$SESSION" -l "$1" && tm send-keys -t "$SESSION" Enter; }

# The typing line of a number prompt: the row the cursor stands on.
prompt_line() { row "$(pane cursor_y)"; }

# ended_as ENDING: the game ended as the launcher recorded ENDING.
ended_as() {
  wait_file "$(records)/status" 5 || fail "the game did not end"
  local got
  got=$(cat "$(records)/status")
  [[ $got == "$1" ]] || fail "the game ended by $got, expected $1"
}

# expect_exit STATUS: the game returned (or called exit) with STATUS.
expect_exit() { ended_as "exit $1"; }

# expect_signal NAME: the game died of signal NAME (INT, TERM, ...), which
# an exit with status 128 + its number would not pass.
expect_signal() {
  local number
  number=$(kill -l "$1") || fail "no signal named $1"
  ended_as "signal $number"
}

# expect_restored: after the game, the terminal is as the shell left it:
# same settings, the normal screen back, the cursor visible.
expect_restored() {
  local dir
  dir=$(records)
  wait_file "$dir/stty.after" 5 || fail "no terminal settings after the game"
  cmp -s "$dir/stty.before" "$dir/stty.after" ||
    fail "terminal settings changed: $(cat "$dir/stty.before") -> $(cat "$dir/stty.after")"
  [[ $(pane alternate_on) == 0 ]] || fail "still on the game's screen"
  [[ $(pane cursor_flag) == 1 ]] || fail "cursor left hidden"
  [[ $(pane keypad_cursor_flag) == 0 ]] || fail "cursor keys left in application mode"
}

# expect_quiet: nothing on standard error.
expect_quiet() {
  [[ ! -s $(records)/stderr ]] || fail "the program wrote to standard error"
}

# cpu_ticks PID: the clock ticks of processor time the process has used.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# expect_idle PID WHAT: over one second the process uses (almost) no
# processor time: it sleeps rather than spins.
expect_idle() {
  local pid=$1 what=$2 before after
  before=$(cpu_ticks "$pid") || fail "$what: no process to sample"
  sleep 1
  after=$(cpu_ticks "$pid") || fail "$what: the process went away"
  # One tick is 10 ms at the usual 100 Hz: a busy loop takes ~100.
  ((after - before <= 2)) || fail "$what: $((after - before)) ticks of processor time in one second"
}

# --- The game's own screens ------------------------------------------------

# The title banner's last line: two tabs, then a long wing of underscores.
banner_shown() { screen_text | grep -qE '^ {16}<\\_{40,}/>$'; }

# expect_title [SECONDS]: the title banner shows.
expect_title() {
  wait_until "${1:-3}" banner_shown || fail "no title banner"
  screen_text | grep -qF '\ \/ /' || fail "the banner lacks its letters"
}

# reach_main_menu [SECONDS]: past the title, the main menu waits for a number.
reach_main_menu() {
  wait_for "M E N U" "${1:-8}" || fail "no main menu"
  wait_for " Elegir opci" 2 || fail "the main menu has no prompt"
}

# expect_main_menu: the main menu stands drawn cell for cell, with the
# cursor waiting after the prompt's three blanks.
expect_main_menu() {
  local box_edge
  box_edge=$(printf '═%.0s' {1..41})
  expect_at 16 1 "╔${box_edge}╗"
  expect_at 16 2 "║                                         ║"
  expect_at 16 3 "║                 M E N U                 ║"
  expect_at 16 5 "╚${box_edge}╝"
  expect_at 16 7 "1 - INICIAR JUEGO +"
  expect_at 16 9 "2 - COMPRAR BONOS DE GUERRA (\$)"
  expect_at 16 11 "3 - GUARDAR ▀"
  expect_at 16 13 "4 - CARGAR ▄"
  expect_at 16 15 "5 - SALIR »"
  expect_at 0 20 " ■ Elegir opción"
  [[ $(pane cursor_flag) == 1 ]] || fail "no cursor at the prompt"
  [[ "$(pane cursor_x),$(pane cursor_y)" == 3,23 ]] ||
    fail "the cursor is at $(pane cursor_x),$(pane cursor_y), not after the prompt's three blanks"
}

flight_started() { screen_text | sed -n 6p | grep -qE '^ {10}[0-9]+ KM'; }

# reach_takeoff: from the main menu, mission 1's orders obeyed: the take-off
# screen, before the flight.
reach_takeoff() {
  choose 1
  wait_for " Elegir missi" 3 || fail "no mission menu"
  choose 1
  wait_for "EMPEZAR MISSION" 3 || fail "no orders prompt"
  choose 1
  wait_gone "EMPEZAR MISSION" 3 || fail "the orders prompt stayed"
}

# reach_flight: from the main menu, mission 1 flown: the flight screen.
reach_flight() {
  reach_takeoff
  wait_until 7 flight_started || fail "no flight"
}
