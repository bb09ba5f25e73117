#!/usr/bin/env bash
# Ctrl-Z gives the terminal back to the shell in its own state; fg brings the
# very same game screen back, repainted from the game's model, and the game
# goes on: time stopped does not count in its waits. A view scrolled back
# comes back as it was.
#
# The shell is dash: bash puts its own terminal settings back when a job
# stops, which would hide a game that left them changed.
source "$(dirname "$0")/lib.sh"

mkdir -p "$(records)"
tm new-session -d -s "$SESSION" -x 80 -y 25 \
  "env -i PATH=$(printf '%q' "$PATH") HOME=$(printf '%q' "$WORK") TERM=screen LANG=C.UTF-8 PS1='listo\$ ' dash -i"
wait_for 'listo$' || fail "no shell prompt"
shell_state=$(records)/stty.before
keys "stty -g > $(printf '%q' "$shell_state"); $(printf '%q' "$VOLTARA"); echo estado=\$?" Enter

# shell_settings_intact WHAT: the shell's terminal settings now are those
# from before the game.
shell_settings_intact() {
  local now
  now=$(records)/stty.now
  rm -f "$now"
  keys "stty -g > $(printf '%q' "$now")" Enter
  wait_file "$now" 5 || fail "$1: no terminal settings"
  cmp -s "$shell_state" "$now" ||
    fail "$1: terminal settings changed: $(cat "$shell_state") -> $(cat "$now")"
}

# stop_and_back WHAT SECONDS: Ctrl-Z, the shell's terminal as it was, fg
# after that many seconds stopped, and the screen exactly as it was before.
stop_and_back() {
  local what=$1 stopped=$2 before
  before=$(screen_state)
  keys C-z
  wait_for "Stopped" 2 || fail "$what: the game did not stop"
  wait_for "estado=148" 1 || fail "$what: the shell did not see a stop by SIGTSTP"
  [[ $(pane alternate_on) == 0 ]] || fail "$what: still on the game's screen while stopped"
  [[ $(pane cursor_flag) == 1 ]] || fail "$what: cursor hidden while stopped"
  [[ $(pane keypad_cursor_flag) == 0 ]] || fail "$what: cursor keys left in application mode while stopped"
  shell_settings_intact "$what, stopped"
  note "$what: Ctrl-Z gives the shell its terminal back"

  sleep "$stopped"
  fg_at=$(now_ms)
  keys "clear; fg; echo estado=\$?" Enter
  expect_state "$before" "$what: the screen after fg differs from the one before the stop"
  [[ $(pane keypad_cursor_flag) == 1 ]] || fail "$what: arrows left in the other mode after fg"
  note "$what: fg repaints the very same screen"
}

# Stopped a second into the title's four, for two seconds and more: had
# they counted, the menu would come within a second of fg; as it is, the
# title stands about three seconds more.
expect_title 3
sleep 1
stop_and_back "title" 2
left=$((fg_at + 1800 - $(now_ms)))
((left > 0)) && sleep "$((left / 1000)).$(printf '%03d' $((left % 1000)))"
off_screen "M E N U" || fail "the time stopped counted in the title's wait"
reach_main_menu 4
note "title: the time stopped did not count in its wait"

stop_and_back "main menu" 0
[[ $(pane cursor_flag) == 1 ]] || fail "no cursor at the prompt after fg"

# Scrolled back at the mission menu: fg repaints the view, not the live
# window, and the choice typed next brings the live window back and acts as
# ever. Half a window back, the main menu that its clear kept stands above
# the mission menu's status bar, which comes down to row 12.
choose 1
wait_for " Elegir missi" 3 || fail "no mission menu"
keys PPage
wait_until 2 at 2 12 "RECLUTAS 3" || fail "Page Up did not scroll the mission menu back"
stop_and_back "scrolled back" 0
[[ $(pane cursor_flag) == 0 ]] || fail "the cursor shows in the view after fg"
choose 12
wait_for " Elegir opci" 3 || fail "no main menu after 12 typed in the view"

# The game still reads its prompt and ends normally.
choose 5
wait_for "Presione una tecla para continuar . . ." 7 || fail "no farewell after fg"
keys x
wait_for "estado=0" 3 || fail "the game did not end with status 0 after fg"
shell_settings_intact "after the game"
note "after fg: choice 5, a key, status 0, the shell's settings intact"
