#!/usr/bin/env bash
# Bytes that are no character never end the game nor take what follows:
# each is dropped, and the key typed next counts, at a number prompt and in
# flight. A paste with such a byte in its middle arrives whole but for it.
# The same in the C locale, where every byte above 7F is no character, and
# in a Latin-1 locale, where every byte is one. Nor does what a terminal
# sends by itself (strings, mouse reports), in one burst or cut by a pause,
# type anything.
source "$(dirname "$0")/lib.sh"

# In UTF-8: a byte that never begins a character, a continuation byte
# alone, overlong and surrogate forms, a lead byte cut short (by the next
# one, by ASCII, or by the end of what came), a Latin-1 terminal's ñ, and,
# last, a well-formed character that the game's code page lacks (中).
# What the three of a kind leave typed at the prompt: only the "(" that cut
# the C3 short is a character.
kinds=("ff" "fe" "80" "bf" "c0 80" "c1 bf" "ed a0 80" "f4 90 80 80" "f8 88 80 80 80" "c3" "c3 28" "e2 82" "f1"
  "e4 b8 ad")
declare -A typed=(["c3 28"]="(((")

# A Latin-1 locale, made here: few machines have one installed.
latin1=$WORK/locales
mkdir -p "$latin1"
if localedef -i es_ES -f ISO-8859-1 "$latin1/es_ES.ISO-8859-1" >/dev/null 2>&1 ||
  [[ -e $latin1/es_ES.ISO-8859-1/LC_CTYPE ]]; then
  SESSION=latin start_game 80 25 LOCPATH="$latin1" LC_ALL=es_ES.ISO-8859-1
else
  latin1=
  note "skip: no Latin-1 locale can be made here (localedef, locales)"
fi
SESSION=prompt start_game 80 25 LANG=C.UTF-8
SESSION=flight start_game 80 25 LANG=C.UTF-8
SESSION=ascii start_game 80 25 LC_ALL=C
# xterm's description names a mouse key (kmous) that is no X10 report's
# head, so there curses hands a report over as bytes; under tmux's own it
# takes ESC [ M for its mouse key, and the report's bytes follow.
SESSION=xterm start_game 80 25 LANG=C.UTF-8 TERM=xterm

prompt_is() { [[ $(prompt_line) == "$1" ]]; }

# bad_then_2 HEX WANT: three of HEX, each sent alone, then "2": the prompt
# holds WANT; Enter, and the menu asks again (an empty prompt: the capture
# drops the blanks at the end of a row).
bad_then_2() {
  local hex=$1 want=$2
  # shellcheck disable=SC2086
  for _ in 1 2 3; do keys -H $hex; done
  tm send-keys -t "$SESSION" -l 2
  wait_until 1 prompt_is "$want" || fail "'$hex' three times, then 2: the prompt reads '$(prompt_line)', not '$want'"
  keys Enter
  wait_until 2 prompt_is "" || fail "'$hex': no menu prompt after Enter"
  kill -0 "$(game_pid)" 2>/dev/null || fail "'$hex': the game ended"
}

SESSION=prompt reach_main_menu
for kind in "${kinds[@]}"; do
  SESSION=prompt bad_then_2 "$kind" "   ${typed[$kind]:-}2"
done
note "UTF-8, at the menu: each kind of bad byte three times, then 2: the 2 typed, the game on"

# The bytes after a bad one, in the same burst: "23", and a paste.
SESSION=prompt keys -H ff 32 33
SESSION=prompt wait_until 1 prompt_is "   23" || SESSION=prompt fail "ff 32 33: the prompt reads '$(SESSION=prompt prompt_line)'"
SESSION=prompt keys BSpace BSpace
SESSION=prompt wait_until 1 prompt_is "" || SESSION=prompt fail "Backspace did not empty the prompt"
a30=$(printf 'a%.0s' {1..30})
b30=$(printf 'b%.0s' {1..30})
# shellcheck disable=SC2046
SESSION=prompt keys -H $(printf '61 %.0s' {1..30}) ff $(printf '62 %.0s' {1..30})
SESSION=prompt wait_until 1 prompt_is "   $a30$b30" ||
  SESSION=prompt fail "a paste with ff in its middle reads '$(SESSION=prompt prompt_line)'"
SESSION=prompt keys Enter
SESSION=prompt wait_until 2 prompt_is "" || SESSION=prompt fail "no menu prompt after the paste"
note "ff 32 33 gives 23; 30 a, ff, 30 b pasted give the 60 letters"

# In flight the plane takes one key a tick: a bad byte a tick, three, then
# an arrow, which moves the plane two columns, left from 40 to 38, right
# back to 40. The plane's row is looked for: a promotion lifts it.
plane_column() {
  local r
  while IFS= read -r r; do
    [[ $r == *": |*| :"* ]] || continue
    r=${r%%": |*| :"*}
    echo "${#r}"
    return 0
  done < <(screen_text)
  return 1
}
plane_at() { [[ $(plane_column) == "$1" ]]; }
SESSION=flight reach_main_menu
SESSION=flight reach_flight
column=40
for kind in "${kinds[@]}"; do
  for _ in 1 2 3; do
    # shellcheck disable=SC2086
    SESSION=flight keys -H $kind
    sleep 0.08
  done
  if ((column == 40)); then
    SESSION=flight keys Left
    column=38
  else
    SESSION=flight keys Right
    column=40
  fi
  SESSION=flight wait_until 2 plane_at $column ||
    SESSION=flight fail "'$kind' three times in flight, then an arrow: the plane is at column $(SESSION=flight plane_column), not $column"
done
kill -0 "$(SESSION=flight game_pid)" 2>/dev/null || SESSION=flight fail "the flight ended"
note "UTF-8, in flight: each kind of bad byte three times, then an arrow: the plane moves"

# The C locale: the bytes of a UTF-8 ñ, and FF, are no characters.
SESSION=ascii reach_main_menu 1
SESSION=ascii bad_then_2 "c3 b1" "   2"
SESSION=ascii bad_then_2 "ff" "   2"
note "C locale: a UTF-8 ñ and FF dropped, the 2 typed"

# Latin-1: F1 is ñ (shown as its stand-in n); 80 is a control character
# the code page lacks; the two bytes of a UTF-8 ñ are Ã, which it lacks,
# and ±, which it has (drawn as the line-drawing set's ±, which tmux's
# plain capture gives as its letter, g).
if [[ -n $latin1 ]]; then
  SESSION=latin reach_main_menu 1
  SESSION=latin bad_then_2 "f1" "   nnn2"
  SESSION=latin bad_then_2 "80" "   2"
  SESSION=latin bad_then_2 "c3 b1" "   ggg2"
  note "Latin-1: F1 is ñ, 80 dropped, a UTF-8 ñ is two characters"
fi

# What a terminal sends by itself is no text, whole: strings, ended by BEL
# or by ST, with digits in them; X10 mouse reports, whose three bytes may be
# digits or bytes of no character; a CSI sequence that ends in "@".
sent_alone=(
  "1b 5d 30 3b 68 6f 6c 61 07" # OSC 0;hola BEL: a title
  "1b 5d 32 3b 31 32 1b 5c"    # OSC 2;12 ST
  "1b 50 31 24 72 30 6d 1b 5c" # DCS 1$r0m ST: an answer to DECRQSS
  "1b 5f 47 31 1b 5c"          # APC G1 ST
  "1b 5e 31 1b 5c"             # PM 1 ST
  "1b 58 31 1b 5c"             # SOS 1 ST
  "1b 5b 4d 30 35 32"          # a Ctrl-click at column 20, row 17
  "1b 5b 4d 20 80 ff"          # a click at column 95, row 222
  "1b 5b 4d 23 c8 b5"          # a release whose two bytes make a UTF-8 character
  "1b 5b 35 40"                # ESC [ 5 @
)
prompt_holds() { wait_until 1 prompt_is "$1" || fail "$2: the prompt reads '$(prompt_line)', not '$1'"; }
# cut_then_2 WHAT HEAD TAIL: HEAD, a pause longer than the escape delay,
# TAIL, then "2": only the 2 is typed.
cut_then_2() {
  local what=$1 head=$2 tail=$3
  # shellcheck disable=SC2086
  keys -H $head
  sleep 0.2
  # shellcheck disable=SC2086
  keys -H $tail
  tm send-keys -t "$SESSION" -l 2
  prompt_holds "   2" "$what cut by a pause"
  keys BSpace
  prompt_holds "" "$what cut by a pause, then Backspace"
}
for s in prompt xterm; do
  SESSION=$s
  [[ $s == xterm ]] && reach_main_menu
  for sent in "${sent_alone[@]}"; do
    bad_then_2 "$sent" "   2"
  done
  # In one burst with the digit after it.
  keys -H 1b 5b 35 40 32
  prompt_holds "   2" "ESC [ 5 @ 2 in one burst"
  keys -H 1b 5d 30 3b 31 07 33
  prompt_holds "   23" "an OSC then 3 in one burst"
  keys BSpace BSpace
  prompt_holds "" "Backspace after the bursts"
  cut_then_2 "an OSC" "1b 5d 30 3b 31" "32 33 07"
  cut_then_2 "an OSC's ST" "1b 5d 30 3b 31 1b" "5c"
  cut_then_2 "a DCS" "1b 50 31 24" "72 30 6d 1b 5c"
  cut_then_2 "a mouse report" "1b 5b 4d" "30 35 32"
  cut_then_2 "a CSI sequence" "1b 5b 31 3b" "35 40"
  note "$s: strings, mouse reports and ESC [ 5 @, alone or cut by a pause: nothing typed, the 2 after them arrives"
done
SESSION=ascii bad_then_2 "1b 5b 4d 20 e3 ff" "   2"
SESSION=ascii bad_then_2 "1b 5d 32 3b c3 b1 07" "   2"
note "C locale: a mouse report with bytes above 7F, an OSC with UTF-8 in it: nothing typed"
if [[ -n $latin1 ]]; then
  # Latin-1's own C1 controls: 8-bit OSC ... ST, and CSI.
  SESSION=latin bad_then_2 "9d 30 3b 31 32 9c" "   2"
  SESSION=latin bad_then_2 "9b 35 7e" "   2"
  note "Latin-1: 8-bit OSC and CSI: nothing typed"
fi

for s in prompt flight ascii xterm ${latin1:+latin}; do
  kill -TERM "$(SESSION=$s game_pid)"
  SESSION=$s expect_signal TERM
  SESSION=$s expect_restored
done
