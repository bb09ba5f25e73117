#!/usr/bin/env bash
# A terminal that stops reading never holds a quit: with the tmux server
# stopped (no pane's output is read), full repaints fill what the terminal
# holds unread until the game is blocked in a write of a flight's frame.
# Then each quit signal ends the game within two seconds, of that very
# signal: the ones asked from outside (TERM, HUP, INT, two INT), which
# unwind the game, and a crash (SEGV), which restores from its handler. The
# terminal's settings are given back although its output never drains; once
# the server reads again, they are as before the game.
#
# Each case is a game of its own, all at once on the one server.
source "$(dirname "$0")/lib.sh"

server=
# A failed check must not leave the server stopped: cleanup talks to it.
resume_server() { [[ -n $server ]] && kill -CONT "$server" 2>/dev/null; }
trap 'resume_server; cleanup' EXIT
# While the server is stopped, no tmux command would return: a failure then
# resumes it first, to show the screen.
stuck_fail() {
  resume_server
  fail "$@"
}

# The system call a process is blocked in, where the kernel says it (the
# test runs as the games' owner), as this machine numbers write().
case $(uname -m) in
  x86_64) write_call=1 ;;
  aarch64 | riscv64) write_call=64 ;;
  i?86 | armv7l) write_call=4 ;;
  *) write_call= ;;
esac
in_write() { [[ $(cut -d' ' -f1 "/proc/$1/syscall" 2>/dev/null) == "$write_call" ]]; }

cases=(TERM HUP INT twice SEGV)
for SESSION in "${cases[@]}"; do
  start_game 80 25 LANG=C.UTF-8
  # Typed during the title: the flight starts after its four seconds.
  keys 1 Enter 1 Enter 1 Enter
done
pids=()
for SESSION in "${cases[@]}"; do
  wait_until 20 flight_started || fail "no flight"
  pids+=("$(game_pid)")
done

server=$(tm display-message -p '#{pid}')
kill -STOP "$server"
# Each resize repaints the whole screen, a few kilobytes that nobody reads.
for _ in $(seq 150); do
  for pid in "${pids[@]}"; do kill -WINCH "$pid"; done
  sleep 0.02
done
for SESSION in "${cases[@]}"; do
  if [[ -n $write_call && -r /proc/$(game_pid)/syscall ]]; then
    wait_until 10 in_write "$(game_pid)" || stuck_fail "the game is not blocked in a write"
  fi
done
[[ -n $write_call ]] || sleep 2
note "${#cases[@]} games blocked writing to terminals that do not read"

# quit NAME SIGNAL...: the signals sent 0.3 s apart; dead within two
# seconds of the last, of the first.
quit() {
  local SESSION=$1 first=$2 sig sent
  shift
  for sig in "$@"; do
    kill -"$sig" "$(game_pid)"
    sent=$(now_ms)
    sleep 0.3
  done
  wait_file "$(records)/status" 2 || stuck_fail "still alive two seconds after SIG$*, the terminal not reading"
  note "$SESSION: dead $(($(now_ms) - sent)) ms after SIG$sig"
  local got
  got=$(cat "$(records)/status")
  [[ $got == "signal $(kill -l "$first")" ]] || stuck_fail "ended by $got, not by SIG$first"
}
for name in TERM HUP INT SEGV; do quit "$name" "$name" & done
quit twice INT INT &
for _ in "${cases[@]}"; do wait -n || exit 1; done

resume_server
server=
for SESSION in "${cases[@]}"; do
  wait_file "$(records)/stty.after" 5 || fail "no terminal settings after the game"
  cmp -s "$(records)/stty.before" "$(records)/stty.after" ||
    fail "terminal settings changed: $(cat "$(records)/stty.before") -> $(cat "$(records)/stty.after")"
done
note "the terminals read again: their settings as before each game"
