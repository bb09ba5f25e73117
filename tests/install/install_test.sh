#!/usr/bin/env bash
# `cmake --install` into a scratch root (DESTDIR, prefix /usr): exactly the
# expected files; a hardened binary that answers --version with the project's
# version and starts the game in a terminal; manual pages that render with no
# warning from groff, carrying the same version; the player's guide, cut for
# the terminal, naming nothing of another door, and every key it names in
# the manual page of its language.
source "$(dirname "$0")/lib.sh"

root="$WORK/root"
DESTDIR="$root" timeout 60 cmake --install "$BUILD" --prefix /usr --strip >"$WORK/install.log" 2>&1 ||
  fail "cmake --install: $(cat "$WORK/install.log")"
expect_files "$root"
note "installed exactly: $(echo "$EXPECTED_FILES" | tr '\n' ' ')"

bin="$root/usr/games/voltara"
[[ $("$bin" --version </dev/null) == "voltara $VERSION" ]] || fail "the installed binary's --version: $("$bin" --version)"
expect_hardened "$bin"
expect_plays "$bin"

# The manual pages, as man shows them and with every groff warning on.
for page in man/man6/voltara.6.gz man/es/man6/voltara.6.gz; do
  file="$root/usr/share/$page"
  LC_ALL=C.UTF-8 MANWIDTH=80 timeout 30 man --warnings=w -E UTF-8 -l "$file" \
    >"$WORK/page.txt" 2>"$WORK/page.err" || fail "man -l $page failed: $(cat "$WORK/page.err")"
  [[ ! -s $WORK/page.err ]] || fail "man -l $page warns: $(cat "$WORK/page.err")"
  zcat "$file" | timeout 30 groff -k -ww -man -Tutf8 -z 2>"$WORK/page.err"
  [[ ! -s $WORK/page.err ]] || fail "groff -ww on $page warns: $(cat "$WORK/page.err")"
  grep -q "voltara $VERSION" "$WORK/page.txt" || fail "$page does not carry version $VERSION"
  grep -q -- "--version" "$WORK/page.txt" || fail "$page lacks the options"
  note "$page renders with no warning, version $VERSION"
done
# The guide installed is the one source (doc/) cut for the terminal, and it
# names nothing of the other doors (tests/doc/doors.txt): no Windows, no
# page.
SOURCE=$(realpath "$(dirname "$0")/../..")
mapfile -t other_doors < <(sed -n 's/^terminal //p' "$SOURCE/tests/doc/doors.txt")
[[ ${#other_doors[@]} -ge 5 ]] || fail "tests/doc/doors.txt has too few patterns for terminal: ${other_doors[*]}"
for entry in how-to-play.md:guide.en.md como-jugar.md:guide.es.md; do
  name=${entry%%:*} source_guide=$SOURCE/doc/${entry#*:}
  zcat "$root/usr/share/doc/voltara/$name.gz" >"$WORK/$name"
  timeout 30 cmake -DGUIDE="$source_guide" -DDOOR=terminal -DOUT="$WORK/cut.md" \
    -P "$SOURCE/cmake/guide_cut.cmake" || fail "cannot cut $source_guide"
  cmp -s "$WORK/$name" "$WORK/cut.md" || fail "$name.gz is not doc/${entry#*:} cut for the terminal"
  for pattern in "${other_doors[@]}"; do
    if found=$(LC_ALL=C.UTF-8 grep -m 1 -oiE -- "$pattern" "$WORK/$name"); then
      fail "$name.gz says \"${found%%$'\n'*}\" ($pattern), of another door"
    fi
  done
  note "$name.gz is doc/${entry#*:} cut for the terminal, with nothing of another door"
done

# What a player reads in the manual page agrees with the guide: every key
# the installed guide's keys name is in the page of its language, with the
# keys for scrolling back and Backspace, which edits every number prompt;
# both say the heart rule as the game has it (only an enemy over the
# plane's five middle columns costs a heart), and no sentence says scrolling
# back is impossible.
guide_keys() {
  sed -n '/^## \(Keys\|Teclas\)$/,/^## [^#]/p' "$1" | sed -n 's/^- \([^:]*\): .*/\1/p' | sed 's/, /\n/g'
}
for entry in man/man6/voltara.6.gz:how-to-play.md man/es/man6/voltara.6.gz:como-jugar.md; do
  page=${entry%%:*} guide=$WORK/${entry#*:}
  # One line, no hyphenation, plain hyphens: a phrase is found whatever
  # the line breaks.
  LC_ALL=C.UTF-8 MANWIDTH=80 timeout 30 man -E UTF-8 --nh --nj -l "$root/usr/share/$page" 2>/dev/null |
    sed 's/\x1b\[[0-9;]*m//g; s/.\x08//g; s/\xe2\x80\x90/-/g; s/\xe2\x88\x92/-/g' | tr -s ' \n' '  ' >"$WORK/flat.txt"
  keys=$(guide_keys "$guide")
  [[ $(wc -l <<<"$keys") -ge 10 ]] || fail "$guide names too few keys: $keys"
  while read -r key; do
    grep -qiF -- "$key" "$WORK/flat.txt" || fail "$page does not name the guide's key \"$key\""
  done <<<"$keys"
  case $page in
    man/es/*)
      scroll_keys=("Re Pág" "Av Pág" "Flecha arriba" "flecha abajo" "Retroceso")
      hearts="cinco columnas centrales"
      ;;
    *)
      scroll_keys=("Page Up" "Page Down" "Up arrow" "Down arrow" "Backspace")
      hearts="five middle columns"
      ;;
  esac
  for key in "${scroll_keys[@]}"; do
    grep -qF -- "$key" "$WORK/flat.txt" || fail "$page lacks the key $key"
  done
  grep -qF -- "$hearts" "$WORK/flat.txt" || fail "$page does not say the heart rule (\"$hearts\")"
  tr -s ' \n' '  ' <"$guide" | grep -qF -- "$hearts" || fail "$guide does not say the heart rule (\"$hearts\")"
  for wrong in "cannot be scrolled back" "no se puede volver a ver" "cannot scroll back" "no se puede volver atrás"; do
    grep -qiF -- "$wrong" "$WORK/flat.txt" && fail "$page says \"$wrong\""
  done
  note "$page names every key of $guide, the scroll-back keys and Backspace; both say the heart rule"
done
grep -q "^ESTADO DE SALIDA" "$WORK/page.txt" || fail "the Spanish page lacks its exit statuses"
grep -q "^DESCRIPCIÓN" "$WORK/page.txt" || fail "the Spanish page lost its accents"
[[ $(zcat "$root/usr/share/doc/voltara/changelog.gz" | head -n 1) == "voltara ($VERSION) "* ]] ||
  fail "the changelog does not start with version $VERSION"
