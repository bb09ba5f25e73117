# Bytes that are no character never end the game nor take what follows:
# each is dropped, and the key typed next counts, at a number prompt and in
# flight. A paste with such a byte in its middle arrives whole but for it.
# The same in the C locale, where every byte above 7F is no character, and
# in a Latin-1 locale, where every byte is one.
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
if localedef -i es_ES -f ISO-8859-1 "$latin1/es_ES.ISO-8859-1" > /dev/null 2>&1 ||
    [[ -e $latin1/es_ES.ISO-8859-1/LC_CTYPE ]]; then
    SESSION=latin start_game 80 25 LOCPATH="$latin1" LC_ALL=es_ES.ISO-8859-1
else
    latin1=
    note "skip: no Latin-1 locale can be made here (localedef, locales)"
fi
SESSION=prompt start_game 80 25 LANG=C.UTF-8
SESSION=flight start_game 80 25 LANG=C.UTF-8
SESSION=ascii start_game 80 25 LC_ALL=C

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
    kill -0 "$(game_pid)" 2> /dev/null || fail "'$hex': the game ended"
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
kill -0 "$(SESSION=flight game_pid)" 2> /dev/null || SESSION=flight fail "the flight ended"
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

for s in prompt flight ascii ${latin1:+latin}; do
    kill -TERM "$(SESSION=$s game_pid)"
    SESSION=$s expect_signal TERM
    SESSION=$s expect_restored
done
