#!/usr/bin/env bash
# voltara.exe carries the version resource that Explorer's Properties show:
# file and product version from project() in the top CMakeLists.txt, the
# product's name, a description and the licence's holder. Read back from the
# exe itself by binutils' windres, which turns a program's resources into
# a resource script.
# Usage: version_resource_test.sh WINDRES voltara.exe VERSION
set -euo pipefail
windres=$1 exe=$2 version=$3
script=$("$windres" -i "$exe" -O rc)

# shellcheck source=../lib.sh
source "$(dirname "$0")/../lib.sh"
fail_context() {
  echo "--- the resources of $exe:"
  echo "$script"
}

# The numbers of FILEVERSION and PRODUCTVERSION: the version's, and 0 for
# any part it lacks.
IFS=. read -r major minor patch _ <<<"$version"
numbers="$major, ${minor:-0}, ${patch:-0}, 0"
grep -qx " FILEVERSION $numbers" <<<"$script" || fail "FILEVERSION is not $numbers"
grep -qx " PRODUCTVERSION $numbers" <<<"$script" || fail "PRODUCTVERSION is not $numbers"
grep -qx " FILETYPE 0x1" <<<"$script" || fail "not marked as a program (VFT_APP)"

# value NAME: the string VALUE NAME holds.
value() { sed -n "s/^ *VALUE \"$1\", \"\\(.*\\)\"\$/\\1/p" <<<"$script"; }
expect_value() {
  [[ $(value "$1") == "$2" ]] || fail "$1 is '$(value "$1")', not '$2'"
  note "$1: $2"
}
expect_value FileVersion "$version"
expect_value ProductVersion "$version"
expect_value ProductName Voltara
expect_value OriginalFilename voltara.exe
expect_value CompanyName "The Voltara developers"
[[ $(value FileDescription) == Voltara,* ]] || fail "FileDescription does not name the game"
[[ $(value LegalCopyright) == "Copyright (c) "*" The Voltara developers. MIT License." ]] ||
  fail "LegalCopyright does not say the licence"
note "FileDescription: $(value FileDescription)"
note "LegalCopyright: $(value LegalCopyright)"
# One language for the strings, and the same said in VarFileInfo.
grep -q 'BLOCK "0C0A04B0"' <<<"$script" || fail "the strings are not in Spanish, UTF-16"
grep -q 'VALUE "Translation", 0xc0a, 1200' <<<"$script" || fail "the translation does not name the strings' block"
