#!/usr/bin/env bash
# A damaged terminal description is a clear error, never a crash: copies of
# xterm-256color's compiled entry with 2 % of their bits flipped, found
# through TERMINFO, end the game before it draws with status 1 and one line
# that says the description cannot be used (no complaints of curses', no
# core), the terminal untouched. The flips come from a fixed seed, so each
# copy is the same on every run: with Debian 12's entry, seed 37 crashes
# curses in start_color (a name of an extended capability that points
# anywhere), seed 1 draws complaints from its reader. The copy left whole
# plays, so the game does read the copies.
source "$(dirname "$0")/lib.sh"

entry=
for dir in /etc/terminfo /lib/terminfo /usr/share/terminfo; do
  [[ -f $dir/x/xterm-256color ]] && entry=$dir/x/xterm-256color && break
done
[[ -n $entry ]] || fail "no compiled xterm-256color entry to copy"

# damaged_copy DIR SEED PERCENT: the entry in DIR/x/, PERCENT % of its bits
# flipped at places drawn from SEED (the C library's old rand()).
damaged_copy() {
  local dir=$1 seed=$2 percent=$3 bytes n flips i bit hex out=""
  mkdir -p "$dir/x"
  mapfile -t bytes < <(od -An -v -tu1 "$entry" | tr -s ' ' '\n' | grep -v '^$')
  n=${#bytes[@]}
  flips=$((n * 8 * percent / 100))
  for ((i = 0; i < flips; i++)); do
    seed=$(((seed * 1103515245 + 12345) & 0x7fffffff))
    bit=$((seed % (n * 8)))
    bytes[bit / 8]=$((bytes[bit / 8] ^ (1 << (bit % 8))))
  done
  for i in "${bytes[@]}"; do
    printf -v hex '\\x%02x' "$i"
    out+=$hex
  done
  printf '%b' "$out" >"$dir/x/xterm-256color"
}

# Beside the sessions' records, which each start clears.
copies=$WORK/terminfo
mkdir -p "$copies/whole/x"
cp "$entry" "$copies/whole/x/"
damaged_copy "$copies/seed37" 37 2
damaged_copy "$copies/seed1" 1 2

for name in whole seed37 seed1; do
  SESSION=$name start_game 80 25 LANG=C.UTF-8 TERM=xterm-256color "TERMINFO=$copies/$name"
done

SESSION=whole reach_main_menu 10
note "the whole copy: the game plays"

for SESSION in seed37 seed1; do
  expect_exit 1
  [[ $(wc -l <"$(records)/stderr") == 1 ]] || fail "not one line on standard error: $(cat "$(records)/stderr")"
  grep -qF "descripción del terminal (TERM=xterm-256color) está dañada" "$(records)/stderr" ||
    fail "the line does not say the description is broken: $(cat "$(records)/stderr")"
  expect_restored
  note "$SESSION: status 1, one line: $(cat "$(records)/stderr")"
done
