#!/usr/bin/env bash
# Builds everything and runs every test: the game's logic under the
# sanitizers, the real binary in real terminals (tmux), the renderer against
# a terminal emulator, and a short fuzzing run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

jobs=$(nproc)
# The normal build: the binary the real-terminal tests run, and the benchmarks.
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVOLTARA_TESTS=OFF >/dev/null
cmake --build build/release -j "$jobs"

# The test build, under AddressSanitizer and UndefinedBehaviorSanitizer.
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOLTARA_SANITIZE=ON \
  -DVOLTARA_BENCH=OFF -DVOLTARA_PLAY_BINARY="$PWD/build/release/voltara" >/dev/null
cmake --build build/test -j "$jobs"

ctest --test-dir build/test --output-on-failure -j "$jobs"
