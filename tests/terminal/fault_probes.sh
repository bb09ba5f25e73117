#!/usr/bin/env bash
# Not a test: the adversary's probes, measured on any build, one line per
# finding, so that two builds can be compared. Run as
#   bash tests/terminal/fault_probes.sh PROGRAM LAUNCHER
# (the release binary and the tests' launcher). Nothing fails here; the
# tests proper (*_test.sh) hold the behaviour.
source "$(dirname "$0")/lib.sh"
trap - ERR

say() { printf '%-44s %s\n' "$1" "$2"; }

# ending: how the game of this session stands after a moment.
ending() {
  sleep "${1:-1}"
  if [[ -s $(records)/status ]]; then
    cat "$(records)/status"
  else
    echo "alive"
  fi
}

# terminal_state: settings, screen and cursor once the game has ended.
terminal_state() {
  local dir
  dir=$(records)
  wait_file "$dir/stty.after" 3 || {
    echo "no prompt back"
    return
  }
  local s
  s="stty $(cmp -s "$dir/stty.before" "$dir/stty.after" && echo same || echo CHANGED)"
  s+=", alternate $(pane alternate_on), cursor $(pane cursor_flag)"
  echo "$s"
}

finish() {
  [[ -s $(records)/status ]] || kill -KILL "$(game_pid)" 2>/dev/null
}

latin1=$WORK/locales
mkdir -p "$latin1"
localedef -i es_ES -f ISO-8859-1 "$latin1/es_ES.ISO-8859-1" 2>/dev/null || latin1=

# --- 1. Bytes that are no character --------------------------------------
bad=("ff" "fe" "80" "c3" "c3 28" "e2 82")
i=0
for b in "${bad[@]}"; do
  SESSION=bad$i start_game 80 25 LANG=C.UTF-8
  i=$((i + 1))
done
SESSION=pair start_game 80 25 LANG=C.UTF-8
SESSION=pasted start_game 80 25 LANG=C.UTF-8
SESSION=cn start_game 80 25 LC_ALL=C
SESSION=u8f1 start_game 80 25 LANG=C.UTF-8
[[ -n $latin1 ]] && SESSION=lat1 start_game 80 25 LOCPATH="$latin1" LC_ALL=es_ES.ISO-8859-1
SESSION=fly start_game 80 25 LANG=C.UTF-8

for s in bad0 bad1 bad2 bad3 bad4 bad5 pair pasted cn u8f1 ${latin1:+lat1} fly; do
  SESSION=$s reach_main_menu 10 || {
    tm ls
    exit 1
  }
done
i=0
for b in "${bad[@]}"; do
  # shellcheck disable=SC2086
  for _ in 1 2 3; do SESSION=bad$i keys -H $b; done
  i=$((i + 1))
done
SESSION=pair keys -H ff 32 33
# shellcheck disable=SC2046
SESSION=pasted keys -H $(printf '61 %.0s' {1..50}) ff $(printf '62 %.0s' {1..50})
for _ in 1 2 3; do
  SESSION=cn keys -l ñ
  sleep 0.1
done
for _ in 1 2 3; do
  SESSION=u8f1 keys -H f1
  [[ -n $latin1 ]] && SESSION=lat1 keys -H f1
  sleep 0.1
done
sleep 1
i=0
for b in "${bad[@]}"; do
  SESSION=bad$i say "1. '$b' x3 at the menu (UTF-8)" "$(SESSION=bad$i ending 0)"
  if [[ $(SESSION=bad$i ending 0) == alive ]]; then
    SESSION=bad$i keys -l 2
    sleep 0.3
    say "   then 2" "prompt reads '$(SESSION=bad$i prompt_line)'"
  fi
  SESSION=bad$i finish
  i=$((i + 1))
done
SESSION=pair say "1. ff 32 33 at the menu" "prompt reads '$(SESSION=pair prompt_line)', $(SESSION=pair ending 0)"
runs() { screen_text | tr -d '\n' | grep -oE 'a{5,}|b{5,}' | tr -d '\n' | fold -w1 | sort | uniq -c | tr -s ' \n' ' '; }
SESSION=pasted say "1. 50 a, ff, 50 b pasted at the menu" "typed:$(SESSION=pasted runs); $(SESSION=pasted ending 0)"
SESSION=cn say "1. ñ x3 typed, C locale" "$(SESSION=cn ending 0), prompt '$(SESSION=cn prompt_line)'"
SESSION=u8f1 say "1. f1 (Latin-1 ñ) x3, UTF-8 locale" "$(SESSION=u8f1 ending 0)"
if [[ -n $latin1 ]]; then
  SESSION=lat1 say "1. f1 (Latin-1 ñ) x3, Latin-1 locale" "$(SESSION=lat1 ending 0), prompt '$(SESSION=lat1 prompt_line)'"
else
  say "1. f1 x3, Latin-1 locale" "no Latin-1 locale to be made"
fi
for s in pair pasted cn u8f1 lat1; do SESSION=$s finish; done

SESSION=fly reach_flight
# One byte a tick: a flight takes in what came once a tick.
for _ in 1 2 3; do
  SESSION=fly keys -H ff
  sleep 0.2
done
SESSION=fly say "1. ff x3 in flight" "$(SESSION=fly ending 1)"
SESSION=fly finish

# --- 2. Signals that end a process by default ----------------------------
signals=(USR1 USR2 ALRM PIPE VTALRM PROF XCPU XFSZ SYS TRAP PWR STKFLT IO RTMIN RTMAX)
for s in "${signals[@]}"; do SESSION=sig$s start_game 80 25 LANG=C.UTF-8; done
for s in "${signals[@]}"; do SESSION=sig$s reach_main_menu 10; done
for s in "${signals[@]}"; do kill -"$s" "$(SESSION=sig$s game_pid)"; done
sleep 1
for s in "${signals[@]}"; do
  SESSION=sig$s say "2. kill -$s at the menu" "$(SESSION=sig$s ending 0); $(SESSION=sig$s terminal_state)"
  SESSION=sig$s finish
done

# --- 3. Output stopped by Ctrl-S -----------------------------------------
SESSION=xoff_flight start_game 80 25 LANG=C.UTF-8
SESSION=xoff_prompt start_game 80 25 LANG=C.UTF-8
SESSION=xoff_flight reach_main_menu 10
SESSION=xoff_prompt reach_main_menu 10
SESSION=xoff_flight reach_flight
SESSION=xoff_flight keys C-s
SESSION=xoff_prompt keys C-s
sleep 0.5
kill -TERM "$(SESSION=xoff_flight game_pid)"
kill -INT "$(SESSION=xoff_prompt game_pid)"
sleep 1
kill -INT "$(SESSION=xoff_prompt game_pid)" 2>/dev/null
sleep 4
SESSION=xoff_flight say "3. Ctrl-S in flight, kill -TERM, 5 s" "$(SESSION=xoff_flight ending 0)"
SESSION=xoff_prompt say "3. Ctrl-S at the menu, 2 x kill -INT, 5 s" "$(SESSION=xoff_prompt ending 0)"
for s in xoff_flight xoff_prompt; do
  SESSION=$s keys C-q
  SESSION=$s say "   after Ctrl-Q" "$(SESSION=$s ending 1); $(SESSION=$s terminal_state)"
  SESSION=$s finish
done

# --- 4. LINES and COLUMNS ------------------------------------------------
SESSION=small_env start_game 80 25 LANG=C.UTF-8 LINES=10 COLUMNS=40
SESSION=large_env start_game 80 20 LANG=C.UTF-8 LINES=25
sleep 6
SESSION=small_env say "4. LINES=10 COLUMNS=40 in 80x25, 6 s" "$(SESSION=small_env on_screen Ventana && echo "the notice" || echo "no notice"), $(SESSION=small_env on_screen 'M E N U' && echo "menu" || echo "no menu")"
SESSION=large_env say "4. LINES=25 in 80x20, 6 s" "$(SESSION=large_env on_screen Ventana && echo "the notice" || echo "no notice"), $(SESSION=large_env on_screen 'Elegir opci' && echo "menu prompt shown" || echo "no prompt in sight")"
SESSION=small_env finish
SESSION=large_env finish

# --- 5. TERM with escapes ------------------------------------------------
SESSION=term start_game 80 25 TERM=$'\e[31mRED\e[0m\a'
SESSION=term ending 1 >/dev/null
SESSION=term say "5. TERM=\\e[31mRED\\e[0m\\a" "$(SESSION=term ending 0), stderr (cat -v): $(cat -v "$(SESSION=term records)/stderr" | grep -o 'TERM=[^)]*')"

# --- 6. --help and --version on a full disk ------------------------------
for a in --version --help; do
  "$VOLTARA" "$a" >/dev/full 2>"$WORK/err"
  say "6. voltara $a > /dev/full" "status $?, stderr: '$(cat "$WORK/err")'"
done
"$VOLTARA" --version >&- 2>"$WORK/err"
say "6. voltara --version >&-" "status $?, stderr: '$(cat "$WORK/err")'"

# --- Found on the way: a terminal closed behind the notice at the start ---
SESSION=gone start_game 60 20 LANG=C.UTF-8
SESSION=gone wait_for "Ventana" 3
tm kill-session -t gone
SESSION=gone say "7. closed behind the start notice, 3 s" "$(SESSION=gone ending 3)"
SESSION=gone finish
