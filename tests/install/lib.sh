# shellcheck shell=bash
# Helpers for the install and package tests, run as
#   bash script.sh BUILD_DIR VERSION LAUNCHER
# BUILD_DIR is a configured and built tree of the game (the release build in
# the test command); VERSION is the project's version; LAUNCHER starts games
# in tmux and records how they ended (tests/terminal/launcher.cpp). The real-terminal
# helpers come along (tests/terminal/lib.sh); VOLTARA is set to the binary
# under test once it is installed.

BUILD=$(realpath "${1:?usage: bash $0 BUILD_DIR VERSION LAUNCHER}")
# shellcheck disable=SC2034 # for the tests that source this
VERSION=${2:?usage: bash $0 BUILD_DIR VERSION LAUNCHER}
source "$(dirname "${BASH_SOURCE[0]}")/../terminal/lib.sh" "$BUILD/voltara" \
  "${3:?usage: bash $0 BUILD_DIR VERSION LAUNCHER}"

# Every file the game installs, under the prefix /usr, and nothing else:
# the player's guide in the documentation, and not the developers' README.
EXPECTED_FILES="usr/games/voltara
usr/share/doc/voltara/changelog.gz
usr/share/doc/voltara/como-jugar.md.gz
usr/share/doc/voltara/copyright
usr/share/doc/voltara/how-to-play.md.gz
usr/share/man/es/man6/voltara.6.gz
usr/share/man/man6/voltara.6.gz"

# expect_files ROOT: ROOT holds exactly the expected files.
expect_files() {
  local got
  got=$(cd "$1" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
  [[ $got == "$EXPECTED_FILES" ]] ||
    fail "files installed:"$'\n'"$(diff <(echo "$EXPECTED_FILES") <(echo "$got"))"
}

# A build under the sanitizers is not hardened on purpose: only the release
# build is checked.
sanitized() { grep -q '^VOLTARA_SANITIZE:BOOL=ON$' "$BUILD/CMakeCache.txt"; }

# marked OBJECT: the object carries the x86 control-flow mark (IBT and
# SHSTK) that -fcf-protection gives.
marked() { readelf -n "$1" 2>/dev/null | grep -q 'x86 feature: IBT, SHSTK'; }

# expect_hardened BINARY: a plain hardening-check passes on it. The linker
# marks a binary for control-flow protection only when every object in it
# is marked, the C runtime's start files too, and Debian 12's are not
# (Scrt1.o, crti.o, crtn.o): there, and only there, the one line it may
# fail is that mark, and then every object of the game's own must carry
# it, so that -fcf-protection is known to be on.
expect_hardened() {
  if sanitized; then
    note "hardening-check skipped: a sanitizer build"
    return
  fi
  local report failed start_files objects
  report=$(timeout 30 hardening-check "$1" 2>&1) && {
    note "hardening-check passes"
    return
  }
  failed=$(grep -E '^ [^:]+: no' <<<"$report")
  [[ $failed == " Control flow integrity: no"* ]] || fail "hardening-check:"$'\n'"$report"
  start_files=$(realpath "$(gcc -print-file-name=Scrt1.o)")
  ! marked "$start_files" ||
    fail "hardening-check: no control-flow mark, though the C runtime's start files carry it:"$'\n'"$report"
  objects=$(find "$BUILD" -name '*.o' -path '*/CMakeFiles/voltara*.dir/*')
  [[ -n $objects ]] || fail "no object files of the game in $BUILD"
  while read -r object; do
    marked "$object" || fail "$object has no control-flow mark: built without -fcf-protection?"
  done <<<"$objects"
  note "hardening-check passes but for the control-flow mark, which $start_files lacks;" \
    "the game's $(wc -l <<<"$objects") objects all carry it"
}

# expect_plays BINARY: the binary starts the game on a terminal: the title,
# then a quit signal ends it with the terminal given back.
expect_plays() {
  VOLTARA=$1
  start_game 80 25 LANG=C.UTF-8 LC_ALL=
  expect_title 5
  kill -TERM "$(game_pid)"
  expect_signal TERM
  expect_restored
  expect_quiet
  note "$1 shows the title and gives the terminal back"
}
