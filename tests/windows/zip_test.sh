#!/usr/bin/env bash
# The zip a Windows player unpacks: voltara.exe, the guide in Spanish and
# English and the licence, as text that Notepad shows right (every line
# ending in CRLF, UTF-8 with its mark when not plain ASCII), and no
# developer's README. The guide is the one source's cut for Windows
# (cmake/guide_cut.cmake), and names nothing of the other doors
# (tests/doc/doors.txt): no package, no manual page, no terminal keys, no
# page.
# Usage: zip_test.sh voltara-VERSION-windows.zip GUIDE_DIR
set -euo pipefail
zip=$1 guides=$2
source_dir=$(realpath "$(dirname "$0")/../..")
# shellcheck source=../lib.sh
source "$source_dir/tests/lib.sh"

# The patterns that the Windows cut must not match.
mapfile -t other_doors < <(sed -n 's/^windows //p' "$source_dir/tests/doc/doors.txt")
[[ ${#other_doors[@]} -ge 5 ]] || fail "tests/doc/doors.txt has too few patterns for windows: ${other_doors[*]}"

expected=$'voltara/\nvoltara/COMO-JUGAR.txt\nvoltara/HOW-TO-PLAY.txt\nvoltara/LICENSE.txt\nvoltara/voltara.exe'
got=$(unzip -Z1 "$zip" | LC_ALL=C sort)
[[ $got == "$expected" ]] || fail "the zip holds:"$'\n'"$got"$'\n'"expected:"$'\n'"$expected"
unzip -Z1 "$zip" | grep -qi readme && fail "the zip holds a README"

bom=$'\xef\xbb\xbf'
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for entry in COMO-JUGAR.txt:guide.es.md HOW-TO-PLAY.txt:guide.en.md LICENSE.txt:; do
  name=${entry%%:*} source_file=${entry#*:}
  file=$work/$name
  unzip -p "$zip" "voltara/$name" >"$file"
  # Every LF has its CR, and there is no CR without LF.
  lf=$(tr -cd '\n' <"$file" | wc -c)
  crlf=$(grep -c $'\r$' "$file" || true)
  cr=$(tr -cd '\r' <"$file" | wc -c)
  [[ $lf -gt 0 && $lf == "$crlf" && $cr == "$lf" ]] || fail "$name: $lf lines, $crlf end in CRLF, $cr CRs"
  if LC_ALL=C grep -q '[^[:print:][:space:]]' "$file"; then
    [[ $(head -c 3 "$file") == "$bom" ]] || fail "$name is not ASCII and has no UTF-8 mark"
    tail -c +4 "$file" | iconv -f UTF-8 -t UTF-8 >/dev/null ||
      fail "$name is not UTF-8"
  fi
  # The guide, word for word: the file in the zip is the one source's cut
  # for Windows, and it says nothing of another door.
  if [[ -n $source_file ]]; then
    cmake -DGUIDE="$guides/$source_file" -DDOOR=windows -DOUT="$work/cut.md" \
      -P "$source_dir/cmake/guide_cut.cmake" || fail "cannot cut doc/$source_file"
    diff <(sed "1s/^$bom//; s/\r\$//" "$file") "$work/cut.md" >/dev/null ||
      fail "$name is not doc/$source_file cut for Windows"
    for pattern in "${other_doors[@]}"; do
      if found=$(LC_ALL=C.UTF-8 grep -m 1 -oiE -- "$pattern" "$file"); then
        fail "$name says \"${found%%$'\n'*}\" ($pattern), of another door"
      fi
    done
  fi
  note "$name"
done
