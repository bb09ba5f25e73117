#!/usr/bin/env bash
# The zip a Windows player unpacks: voltara.exe, the guide in Spanish and
# English and the licence, as text that Notepad shows right (every line
# ending in CRLF, UTF-8 with its mark when not plain ASCII), and no
# developer's README.
# Usage: zip_test.sh voltara-VERSION-windows.zip GUIDE_DIR
set -euo pipefail
zip=$1 guides=$2
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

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
    unzip -p "$zip" "voltara/$name" > "$file"
    # Every LF has its CR, and there is no CR without LF.
    lf=$(tr -cd '\n' < "$file" | wc -c)
    crlf=$(grep -c $'\r$' "$file" || true)
    cr=$(tr -cd '\r' < "$file" | wc -c)
    [[ $lf -gt 0 && $lf == "$crlf" && $cr == "$lf" ]] || fail "$name: $lf lines, $crlf end in CRLF, $cr CRs"
    if LC_ALL=C grep -q '[^[:print:][:space:]]' "$file"; then
        [[ $(head -c 3 "$file") == "$bom" ]] || fail "$name is not ASCII and has no UTF-8 mark"
        tail -c +4 "$file" | iconv -f UTF-8 -t UTF-8 > /dev/null ||
            fail "$name is not UTF-8"
    fi
    # The guide, word for word: the file in the zip is the one source's.
    if [[ -n $source_file ]]; then
        diff <(sed "1s/^$bom//; s/\r\$//" "$file") "$guides/$source_file" > /dev/null ||
            fail "$name is not doc/$source_file"
    fi
    echo "checked: $name"
done
exit $status
