#!/usr/bin/env bash
# A stopped game is a job like any other: bash's `kill %1` ends it, of
# SIGTERM ("Terminated"), and the game never touches the terminal on the way
# out, which by then is the shell's: a change of settings from a background
# process group would stop it again (SIGTTOU), and so would a write under
# `stty tostop`. Stopped with Ctrl-Z at the menu and in flight; put in the
# background with bg, where it waits stopped until fg rather than draw; and
# stopped by SIGSTOP with the game's modes on, which leaves it no chance to
# give the terminal back before the shell takes it.
#
# Each case is a bash of its own, all at once.
source "$(dirname "$0")/lib.sh"

# start_shell: an interactive bash in the session, with job control.
start_shell() {
  mkdir -p "$(records)"
  tm new-session -d -s "$SESSION" -x 80 -y 25 \
    "env -i PATH=$(printf '%q' "$PATH") HOME=$(printf '%q' "$WORK") TERM=screen LANG=C.UTF-8 PS1='listo\$ ' bash --norc --noprofile -i" ||
    fail "tmux could not start"
  wait_for 'listo$' || fail "no shell prompt"
}

# play: the game in the foreground of the shell, the shell's settings
# recorded first.
play() {
  keys "stty -g > $(printf '%q' "$(records)/stty.before"); $(printf '%q' "$VOLTARA")" Enter
}

# record_pid: the game's process id, the shell's only child.
record_pid() {
  pgrep -P "$(pane pane_pid)" >"$(records)/pid"
  [[ $(wc -l <"$(records)/pid") == 1 ]] || fail "not one game under the shell"
}

# stopped_by_ctrl_z: Ctrl-Z, and the shell back.
stopped_by_ctrl_z() {
  keys C-z
  wait_for "Stopped" 3 || fail "the game did not stop"
  wait_for 'listo$' 2 || fail "no prompt after Ctrl-Z"
}

process_stopped() { [[ $(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null) == T ]]; }
# Dead: gone, or a zombie the shell has yet to collect.
process_dead() { [[ ! -e /proc/$1/stat || $(awk '{ print $3 }' "/proc/$1/stat") == Z ]]; }

# ended_by_kill WHAT: `kill %1` from the shell ends the job of SIGTERM; the
# shell's terminal is as it was.
ended_by_kill() {
  local what=$1 now
  # The shell collects a job that ended while stopped only at its next
  # child's end: `sleep` is that child.
  keys "kill %1; command sleep 0.5; echo hecho" Enter
  wait_for "hecho" 3 || fail "$what: no prompt after kill %1"
  process_dead "$(game_pid)" || fail "$what: kill %1 did not end the game: $(screen_text | grep '^\[1\]' | tail -1)"
  wait_for "Terminated" 1 || fail "$what: the job did not end of SIGTERM: $(screen_text | grep '^\[1\]' | tail -1)"
  now=$(records)/stty.now
  keys "stty -g > $(printf '%q' "$now")" Enter
  wait_file "$now" 3 || fail "$what: no terminal settings after the game"
  cmp -s "$(records)/stty.before" "$now" ||
    fail "$what: terminal settings changed: $(cat "$(records)/stty.before") -> $(cat "$now")"
  note "$what: kill %1 ended it, Terminated, the shell's terminal as it was"
}

cases=(menu flight bg sigstop)
for SESSION in "${cases[@]}"; do start_shell; done
# Under tostop a write from the background stops the writer too; set on a
# line of its own, so that the shell keeps it as its own setting.
SESSION=sigstop keys "stty tostop" Enter
for SESSION in "${cases[@]}"; do play; done
for SESSION in "${cases[@]}"; do
  reach_main_menu 10
  record_pid
done
SESSION=flight reach_flight

for SESSION in menu flight bg; do stopped_by_ctrl_z; done
for SESSION in menu flight; do
  [[ $(pane alternate_on) == 0 ]] || fail "$SESSION: still on the game's screen while stopped"
  ended_by_kill "Ctrl-Z at the $SESSION"
done

# bg: continued in the background, the game stops again before it draws.
SESSION="bg"
keys "bg" Enter
sleep 0.5
wait_until 2 process_stopped "$(game_pid)" || fail "bg: the game runs in the background"
[[ $(pane alternate_on) == 0 ]] || fail "bg: the game drew from the background"
note "bg: the game waits stopped for its terminal"
ended_by_kill "stopped again after bg"

# SIGSTOP: stopped in its modes; the shell takes the terminal as it is.
SESSION=sigstop
kill -STOP "$(game_pid)"
wait_for "Stopped" 3 || fail "sigstop: the shell did not see the stop"
ended_by_kill "SIGSTOP at the menu, under tostop"
