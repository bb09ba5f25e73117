# Helpers for the real-terminal tests: the game runs in a detached tmux
# session on a private tmux server, under a small shell script that records
# the terminal settings before and after it and its exit status.
#
# A test script sources this file and is run as `bash script.sh VOLTARA`.
# Every wait has a deadline, so a game that hangs fails the test.

set -u

VOLTARA=$(realpath "${1:?usage: bash $0 /path/to/voltara}")
# The tests' own string handling counts characters, not bytes.
export LC_ALL=C.UTF-8
unset LANG LANGUAGE
WORK=$(mktemp -d "${TMPDIR:-/tmp}/voltara-term.XXXXXX")
SOCKET="voltara-test-$$-$RANDOM"
SESSION=game

tm() { tmux -L "$SOCKET" -f /dev/null "$@"; }

cleanup() {
    tm kill-server 2>/dev/null
    rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$SOCKET"
    rm -rf "$WORK"
}
trap cleanup EXIT

screen_text() { tm capture-pane -p -t "$SESSION" 2>/dev/null; }

fail() {
    {
        echo "FAIL: $*"
        echo "--- screen:"
        screen_text
        if [[ -s $WORK/stderr ]]; then
            echo "--- stderr:"
            cat "$WORK/stderr"
        fi
    } >&2
    exit 1
}

note() { echo "ok: $*"; }

# start_command COLUMNS ROWS COMMAND: a new session of that size running the
# shell text COMMAND (which execs the game) between the recordings. The
# recording shell keeps its pane open afterwards, so the screen can still be
# read.
start_command() {
    local columns=$1 rows=$2 command=$3
    tm kill-session -t "$SESSION" 2>/dev/null
    rm -f "$WORK"/{pid,status,stty.before,stty.after,stderr}
    {
        # A Ctrl-C reaches this shell too: it must live on to report.
        echo "trap true INT QUIT"
        echo "ulimit -c 0"
        printf 'stty -g > %q\n' "$WORK/stty.before"
        printf '( echo $BASHPID > %q; exec %s 2> %q )\n' "$WORK/pid" "$command" "$WORK/stderr"
        printf 'echo $? > %q\n' "$WORK/status"
        printf 'stty -g > %q\n' "$WORK/stty.after"
        echo "exec sleep 600"
    } > "$WORK/run.sh"
    tm new-session -d -s "$SESSION" -x "$columns" -y "$rows" "bash $WORK/run.sh" ||
        fail "tmux could not start"
    wait_file "$WORK/pid" 5 || fail "the game did not start"
}

# start_game COLUMNS ROWS [NAME=VALUE ...]: the game, with those variables
# added to its environment.
start_game() {
    local columns=$1 rows=$2
    shift 2
    start_command "$columns" "$rows" "env $( (($#)) && printf '%q ' "$@")$(printf '%q' "$VOLTARA")"
}

game_pid() { cat "$WORK/pid"; }

# wait_file FILE [SECONDS]: until FILE exists and is not empty.
wait_file() {
    local file=$1 tries=$((${2:-5} * 20))
    while ((tries-- > 0)); do
        [[ -s $file ]] && return 0
        sleep 0.05
    done
    return 1
}

# wait_for TEXT [SECONDS]: until TEXT is on the screen.
wait_for() {
    local text=$1 tries=$((${2:-5} * 20))
    while ((tries-- > 0)); do
        screen_text | grep -qF -- "$text" && return 0
        sleep 0.05
    done
    return 1
}

# wait_gone TEXT [SECONDS]: until TEXT is no longer on the screen.
wait_gone() {
    local text=$1 tries=$((${2:-5} * 20))
    while ((tries-- > 0)); do
        screen_text | grep -qF -- "$text" || return 0
        sleep 0.05
    done
    return 1
}

# row N: screen row N (counted from 0), trailing blanks trimmed.
row() { screen_text | sed -n "$(($1 + 1))p"; }

# expect_at COLUMN ROW TEXT: TEXT stands on the screen from that cell.
expect_at() {
    local col=$1 r=$2 text=$3 line
    line=$(row "$r")
    [[ ${line:col:${#text}} == "$text" ]] ||
        fail "expected '$text' at column $col row $r, row is: '$line'"
}

# pane FORMAT: a tmux fact about the pane, e.g. pane alternate_on.
pane() { tm display-message -p -t "$SESSION" "#{$1}"; }

# expect_exit STATUS: the game ended with STATUS (128 + n: killed by n).
expect_exit() {
    wait_file "$WORK/status" 5 || fail "the game did not end"
    local got
    got=$(cat "$WORK/status")
    [[ $got == "$1" ]] || fail "exit status $got, expected $1"
}

# expect_restored: after the game, the terminal is as the shell left it:
# same settings, the normal screen back, the cursor visible.
expect_restored() {
    wait_file "$WORK/stty.after" 5 || fail "no terminal settings after the game"
    cmp -s "$WORK/stty.before" "$WORK/stty.after" ||
        fail "terminal settings changed: $(cat "$WORK/stty.before") -> $(cat "$WORK/stty.after")"
    [[ $(pane alternate_on) == 0 ]] || fail "still on the game's screen"
    [[ $(pane cursor_flag) == 1 ]] || fail "cursor left hidden"
    [[ $(pane keypad_cursor_flag) == 0 ]] || fail "cursor keys left in application mode"
}
