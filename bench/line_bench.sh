#!/usr/bin/env bash
# What a flight sends to the terminal, beside the build before: builds the
# game as it was at REF in a scratch folder (build/before-<commit>, kept for
# the next run), this tree's benchmark build (build/bench), then
# prints the floor of a tick (floor_bench) and flies both binaries on a line
# of any speed and on one of 960 bytes a second (line_bench).
#
#   bench/line_bench.sh [REF] [line_bench options: --seconds N --rate BYTES]
#
# REF defaults to the commit before the renderer wrote its own diff (the
# parent of the commit that added src/terminal/paint.cpp).
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ $# -gt 0 && $1 != --* ]]; then
  ref=$1
  shift
else
  added=$(git log -1 --format=%H --diff-filter=A -- src/terminal/paint.cpp)
  ref=$added^
fi
sha=$(git rev-parse --short "$ref^{commit}")
before=build/before-$sha

if [[ ! -x $before/voltara ]]; then
  rm -rf "$before"
  mkdir -p "$before/src"
  git archive "$sha" | tar -x -C "$before/src"
  cmake -S "$before/src" -B "$before" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DVOLTARA_TESTS=OFF -DVOLTARA_BENCH=OFF >/dev/null
  nice cmake --build "$before" --target voltara -j2 >/dev/null
fi

cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVOLTARA_TESTS=OFF -DVOLTARA_BENCH=ON >/dev/null
nice cmake --build build/bench --target voltara floor_bench line_bench -j2 >/dev/null

echo "The build before: $sha ($(git log -1 --format=%s "$sha"))"
echo
build/bench/bench/floor_bench
echo
build/bench/bench/line_bench "$@" build/bench/voltara "$before/voltara"
