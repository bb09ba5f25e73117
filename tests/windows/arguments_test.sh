#!/usr/bin/env bash
# voltara.exe answers --help and --version as the terminal's program does,
# with or without a console: to a file or a pipe, the answer on standard
# output, the same bytes a Unix program writes (line ends "\n" alone, plain
# ASCII unless the console's code page is UTF-8), status 0; to an output
# that does not take it whole, one line on standard error and status 1; an
# unknown argument, one line on standard error and status 2. In a console
# the answer shows with its Spanish letters and the game never starts.
# VOLTARA_VERSION is the project's version.
# Usage: arguments_test.sh WINE voltara.exe
wine=$1
shift
source "$(dirname "$0")/../terminal/lib.sh"
: "${WINEPREFIX:?}"
version=${VOLTARA_VERSION:?the project version, from CTest}

# run ARGS...: voltara.exe under wine with no console: input from
# /dev/null, standard output to $WORK/out, standard error to $WORK/err; the
# status in $status. Wine takes a few seconds to start a program.
run() {
  timeout 60 env WINEDEBUG=-all "$wine" "$VOLTARA" "$@" </dev/null >"$WORK/out" 2>"$WORK/err"
  status=$?
}

# Unix line ends and nothing but ASCII: what a pipe or a file gets from a
# console whose code page is not UTF-8, as wine's is not.
plain_text() {
  ! LC_ALL=C grep -q $'\r' "$1" && ! LC_ALL=C grep -q '[^[:print:][:space:]]' "$1"
}

run --version
[[ $status == 0 ]] || fail "--version > file: status $status: $(cat "$WORK/err")"
cmp -s "$WORK/out" <(printf 'voltara %s\n' "$version") ||
  fail "--version > file wrote $(od -c "$WORK/out"), not 'voltara $version' and a line feed"
[[ ! -s $WORK/err ]] || fail "--version wrote to standard error: $(cat "$WORK/err")"
note "--version > file: voltara $version, status 0"

timeout 60 env WINEDEBUG=-all "$wine" "$VOLTARA" --help </dev/null 2>"$WORK/err" | cat >"$WORK/out"
status=${PIPESTATUS[0]}
[[ $status == 0 ]] || fail "--help | cat: status $status: $(cat "$WORK/err")"
[[ $(head -n 1 "$WORK/out") == "Uso: voltara [--help | --version]" ]] || fail "--help | cat: $(cat "$WORK/out")"
plain_text "$WORK/out" || fail "--help | cat: not plain text with Unix line ends: $(od -c "$WORK/out" | head)"
grep -q "COMO-JUGAR.txt" "$WORK/out" || fail "--help does not point to the zip's guide: $(cat "$WORK/out")"
grep -q "la version y termina" "$WORK/out" || fail "--help lacks its stand-ins: $(cat "$WORK/out")"
# Only what is true of Windows.
for word in "man " terminal apt ./scripts campana; do
  grep -qF -- "$word" "$WORK/out" && fail "--help speaks of '$word': $(cat "$WORK/out")"
done
[[ ! -s $WORK/err ]] || fail "--help wrote to standard error: $(cat "$WORK/err")"
# The guides it names are the zip's: scripts/windows.sh lists each as
# SOURCE:NAME.
for name in $(grep -o '[A-Z-]*\.txt' "$WORK/out"); do
  grep -q ":$name\$" "$(dirname "$0")/../../scripts/windows.sh" || fail "--help names $name, which the zip lacks"
done
note "--help | cat: the usage of Windows, $(wc -l <"$WORK/out") lines, status 0"

# An answer that cannot be written is no answer.
for args in --help --version; do
  timeout 60 env WINEDEBUG=-all "$wine" "$VOLTARA" "$args" </dev/null >/dev/full 2>"$WORK/err"
  status=$?
  [[ $status == 1 ]] || fail "$args > /dev/full: status $status, expected 1"
  [[ $(cat "$WORK/err") == "voltara: no se pudo escribir en la salida estandar." ]] ||
    fail "$args > /dev/full: '$(cat "$WORK/err")' on standard error"
done
note "--help and --version to a full disk: one line on standard error, status 1"

for args in --jugar '/?' -h; do
  run "$args"
  [[ $status == 2 ]] || fail "'$args': status $status, expected 2"
  [[ ! -s $WORK/out ]] || fail "'$args' wrote to standard output: $(cat "$WORK/out")"
  [[ $(wc -l <"$WORK/err") == 1 ]] || fail "'$args': not one line on standard error: $(cat "$WORK/err")"
  [[ $(cat "$WORK/err") == "voltara: argumento desconocido: '$args'. Pruebe 'voltara --help'." ]] ||
    fail "'$args': $(cat "$WORK/err")"
done
note "unknown arguments: one line on standard error, status 2"

# In a console (wine gives one to a program started in a terminal): the
# letters the console can show, whatever its code page, and no game.
start_command 80 25 "env WINEDEBUG=-all $(printf '%q ' "$wine" "$VOLTARA") --help"
wait_file "$(records)/status" 60 || fail "--help in a console did not end"
expect_exit 0
wait_for "Uso: voltara [--help | --version]" 5 || fail "no usage in the console"
on_screen "muestra el nombre y la versión y termina" || fail "the console lacks the Spanish letters"
on_screen "cuya ventana" || on_screen "ventana ha de medir" || fail "the usage is cut"
off_screen "M E N U" || fail "the game started"
expect_quiet
note "--help in a console: the usage with its letters, status 0"

SESSION=version start_command 80 25 "env WINEDEBUG=-all $(printf '%q ' "$wine" "$VOLTARA") --version"
SESSION=version wait_file "$WORK/version/status" 60 || SESSION=version fail "--version in a console did not end"
SESSION=version expect_exit 0
SESSION=version wait_for "voltara $version" 5 || SESSION=version fail "no version in the console"
SESSION=version expect_quiet
note "--version in a console: voltara $version, status 0, no game"
