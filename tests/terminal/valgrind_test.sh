#!/usr/bin/env bash
# The game under valgrind through a short run on a real terminal (title,
# main menu, a war bond, the farewell and its key): no memory error on the
# way, status 0. Valgrind runs the game many times slower: the waits here
# are generous.
source "$(dirname "$0")/lib.sh"

# Status 77: skipped (see tests/CMakeLists.txt).
command -v valgrind >/dev/null || {
  echo "skip: no valgrind"
  exit 77
}
if ldd "$VOLTARA" 2>/dev/null | grep -qE 'lib(a|ub|t)san'; then
  echo "skip: a sanitized build does not run under valgrind"
  exit 77
fi

start_command 80 25 "env LANG=C.UTF-8 valgrind --error-exitcode=1 --leak-check=no -q $(printf '%q' "$VOLTARA")"
expect_title 20
reach_main_menu 20
choose 2
wait_for 'Felicidades, tienes un nuevo recluta. (-50$)' 10 || fail "no war bond"
expect_at 2 0 "RECLUTAS 4"
choose 5
wait_for "Hasta otra soldado." 10 || fail "no farewell"
wait_for "Presione una tecla para continuar . . ." 15 || fail "no pause after the farewell"
keys x
wait_file "$(records)/status" 20 || fail "the game did not end"
expect_exit 0
expect_restored
expect_quiet
note "under valgrind: title, menu, war bond, farewell, key: no error, status 0"
