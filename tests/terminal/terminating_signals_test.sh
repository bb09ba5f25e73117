#!/usr/bin/env bash
# Every signal that can be caught and whose default action ends a process
# (the standard ones and every real-time one) ends the game with the
# terminal given back, settings, screen and cursor, and the game dies of
# that very signal: at the main menu's prompt and in flight, where the
# cursor is hidden. signals_test.sh holds the usual quit keys; this is the
# whole table, each signal a game of its own, a batch of games at once.
source "$(dirname "$0")/lib.sh"

# The real-time signals are one range to the game: its two ends, and the
# one next to each.
signals=(HUP INT QUIT ILL TRAP ABRT BUS FPE USR1 SEGV USR2 PIPE ALRM TERM STKFLT XCPU XFSZ VTALRM PROF IO PWR SYS
  RTMIN RTMIN+1 RTMAX-1 RTMAX)

# Sessions are named by the signal's number, two digits, so that no name
# is the start of another (tmux takes a name's start for the whole).
session_of() { printf '%s%02d' "$1" "$(kill -l "$2")"; }

# cursors WHERE: each game's cursor flag, "SESSION FLAG" a line.
cursors() {
  tm list-panes -a -F '#{session_name} #{cursor_flag}' | grep "^$1[0-9][0-9] "
}

# batch WHERE: every signal sent to a game of its own at WHERE (menu or
# flight), and each game's ending checked. Few commands per game: dozens
# run at once.
batch() {
  local where=$1 w=${1:0:1} sig SESSION state dir
  # All started at once; each start waits only for its own game.
  for sig in "${signals[@]}"; do
    (
      SESSION=$(session_of "$w" "$sig")
      start_game 80 25 LANG=C.UTF-8
      # Typed during the title: the main menu, mission 1 and its
      # orders take them in turn, and the flight starts after its
      # four seconds.
      if [[ $where == flight ]]; then keys 1 Enter 1 Enter 1 Enter; fi
    ) &
  done
  wait
  for sig in "${signals[@]}"; do
    SESSION=$(session_of "$w" "$sig")
    if [[ $where == menu ]]; then
      wait_for " Elegir opci" 20 || fail "$sig: no main menu"
    else
      wait_until 25 flight_started || fail "$sig: no flight"
    fi
  done
  # The cursor shows at the prompt, and is hidden in flight.
  [[ $(cursors "$w" | grep -c " $([[ $where == menu ]] && echo 1 || echo 0)$") == "${#signals[@]}" ]] ||
    fail "$where: the cursor is not as it should be: $(cursors "$w" | tr '\n' ' ')"
  for sig in "${signals[@]}"; do
    SESSION=$(session_of "$w" "$sig")
    kill -"$sig" "$(<"$(records)/pid")" || fail "$sig: no game to send it to"
  done
  for sig in "${signals[@]}"; do
    SESSION=$(session_of "$w" "$sig")
    dir=$(records)
    wait_file "$dir/status" 5 || fail "$sig: the game did not end"
    [[ $(<"$dir/status") == "signal $(kill -l "$sig")" ]] ||
      fail "$sig: the game ended by $(<"$dir/status"), not by signal $(kill -l "$sig")"
    wait_file "$dir/stty.after" 5 || fail "$sig: no terminal settings after the game"
    [[ $(<"$dir/stty.before") == "$(<"$dir/stty.after")" ]] ||
      fail "$sig: terminal settings changed: $(<"$dir/stty.before") -> $(<"$dir/stty.after")"
  done
  # The screens of all at once: the normal screen back, the cursor
  # visible, the cursor keys in their normal mode.
  while read -r SESSION state; do
    [[ $state == "0 1 0" ]] ||
      fail "alternate screen, cursor shown, application keys: $state, expected 0 1 0"
  done < <(tm list-panes -a -F '#{session_name} #{alternate_on} #{cursor_flag} #{keypad_cursor_flag}' |
    grep "^${w}[0-9][0-9] ")
  for sig in "${signals[@]}"; do tm kill-session -t "$(session_of "$w" "$sig")"; done
  note "$where: ${#signals[@]} signals (${signals[*]}): each game died of its signal, terminal restored"
}

batch menu
batch flight
