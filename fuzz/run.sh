#!/usr/bin/env bash
# One short fuzzing run, as CTest runs each target:
#   bash fuzz/run.sh FUZZER CORPUS SECONDS
# The fuzzer works on a scratch copy of its corpus, so that what it finds
# stays out of the repository; an input that fails it is kept beside the
# fuzzer's binary, and the log's tail says which.
set -euo pipefail
fuzzer=$1 corpus=$2 seconds=$3

work=$(mktemp -d "${TMPDIR:-/tmp}/voltara-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$corpus"/* "$work"/

log="$fuzzer.log"
if ! "$fuzzer" -max_total_time="$seconds" -artifact_prefix="$fuzzer-" "$work" >"$log" 2>&1; then
  tail -n 60 "$log"
  echo "fuzz: $(basename "$fuzzer") failed; the input is in $fuzzer-*" >&2
  exit 1
fi
tail -n 1 "$log"
