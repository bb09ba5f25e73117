#!/usr/bin/env bash
# --help and --version answer on standard output with status 0 (status 1
# and a line on standard error when the answer cannot be written), and any
# other argument gets one line on standard error and status 2: with no
# terminal at all (input from /dev/null, output to a pipe), and on a
# terminal, which they leave untouched: no escape sequence sent, the settings
# and the screen as they were. VOLTARA_VERSION is the project's version.
source "$(dirname "$0")/lib.sh"
version=${VOLTARA_VERSION:?the project version, from CTest}

# run ARGS...: the program without a terminal; its output in $WORK/out and
# $WORK/err, its status in $status.
run() {
  timeout 5 "$VOLTARA" "$@" </dev/null 2>"$WORK/err" | cat >"$WORK/out"
  status=${PIPESTATUS[0]}
}

run --help
[[ $status == 0 ]] || fail "--help: status $status"
[[ $(head -n 1 "$WORK/out") == "Uso: voltara [--help | --version]" ]] || fail "--help: $(cat "$WORK/out")"
grep -q "man 6 voltara" "$WORK/out" || fail "--help does not point to the manual page"
[[ ! -s $WORK/err ]] || fail "--help wrote to standard error: $(cat "$WORK/err")"
grep -q "la versión y termina" "$WORK/out" || fail "--help lacks its accents in a UTF-8 locale: $(cat "$WORK/out")"
note "--help in a pipe: $(wc -l <"$WORK/out") lines, status 0"

# In the C locale the letters are ASCII stand-ins, and every word is still
# the word it was.
LC_ALL=C timeout 5 "$VOLTARA" --help </dev/null 2>"$WORK/err" | cat >"$WORK/out"
[[ ${PIPESTATUS[0]} == 0 ]] || fail "--help in the C locale: status ${PIPESTATUS[0]}"
LC_ALL=C grep -q '[^[:print:][:space:]]' "$WORK/out" && fail "--help in the C locale is not ASCII: $(od -c "$WORK/out")"
grep -q "la version y termina" "$WORK/out" || fail "--help in the C locale: $(cat "$WORK/out")"
grep -q "campana" "$WORK/out" && fail "--help in the C locale rings a bell: $(cat "$WORK/out")"
note "--help in the C locale: ASCII, the same words"

run --version
[[ $status == 0 ]] || fail "--version: status $status"
[[ $(cat "$WORK/out") == "voltara $version" ]] || fail "--version said '$(cat "$WORK/out")', not 'voltara $version'"
[[ ! -s $WORK/err ]] || fail "--version wrote to standard error"
note "--version in a pipe: $(cat "$WORK/out")"

# An answer that cannot be written (a full disk, a closed output) is no
# answer: one line on standard error, status 1.
for args in --help --version; do
  for to in full closed; do
    if [[ $to == full ]]; then
      timeout 5 "$VOLTARA" "$args" </dev/null >/dev/full 2>"$WORK/err"
    else
      timeout 5 "$VOLTARA" "$args" </dev/null >&- 2>"$WORK/err"
    fi
    status=$?
    [[ $status == 1 ]] || fail "$args to a $to output: status $status, expected 1"
    [[ $(cat "$WORK/err") == "voltara: no se pudo escribir en la salida estándar." ]] ||
      fail "$args to a $to output: '$(cat "$WORK/err")' on standard error"
  done
done
note "--help and --version to /dev/full or a closed output: one line on standard error, status 1"

set -f # each case is split into its words, never globbed
for args in "--jugar" "--help --color" "-" $'\e[2J'; do
  # shellcheck disable=SC2086
  run $args
  [[ $status == 2 ]] || fail "'$args': status $status, expected 2"
  [[ ! -s $WORK/out ]] || fail "'$args' wrote to standard output"
  [[ $(wc -l <"$WORK/err") == 1 ]] || fail "'$args': not one line on standard error: $(cat "$WORK/err")"
  grep -q "^voltara: argumento desconocido: '.*'. Pruebe 'voltara --help'.$" "$WORK/err" ||
    fail "'$args': $(cat "$WORK/err")"
  LC_ALL=C grep -q $'[\x01-\x1f\x7f]' "$WORK/err" && fail "'$args': a control byte reached standard error"
done
set +f
note "unknown arguments: one line on standard error, status 2"

# On a terminal. The program waits a moment before it answers, so that the
# recording of every byte it sends has begun.
on_terminal() {
  local status=$1
  shift
  start_command 80 25 "bash -c 'sleep 1; exec \"\$0\" \"\$@\"' $(printf '%q ' "$VOLTARA" "$@")"
  tm pipe-pane -t "$SESSION" -o "cat > $(printf '%q' "$WORK/$SESSION.raw")"
  expect_exit "$status"
  expect_restored
  LC_ALL=C grep -q $'\e' "$WORK/$SESSION.raw" &&
    fail "$*: escape sequences sent: $(od -c "$WORK/$SESSION.raw" | head -5)"
  [[ $(pane alternate_on) == 0 ]] || fail "$*: switched to another screen"
}

on_terminal 0 --help
grep -q "Uso: voltara" "$WORK/$SESSION.raw" || fail "the recording missed what --help sent"
wait_for "Uso: voltara [--help | --version]" 2 || fail "no usage on the terminal"
wait_for "la versión y termina" 2 || fail "the usage lacks its Spanish letters in a UTF-8 locale"
expect_quiet
note "--help on a terminal: the text and nothing else"

SESSION=wrong on_terminal 2 --nivel=3
[[ $(cat "$WORK/wrong/stderr") == "voltara: argumento desconocido: '--nivel=3'. Pruebe 'voltara --help'." ]] ||
  SESSION=wrong fail "unexpected error line"
[[ -z $(SESSION=wrong screen_text | tr -d '[:space:]') ]] || SESSION=wrong fail "drew on the terminal"
note "a wrong argument on a terminal: nothing drawn, settings as they were"
