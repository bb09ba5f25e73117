#!/usr/bin/env bash
# Builds everything and runs every test: the game's logic under the
# sanitizers, the real binary in real terminals (tmux), the renderer against
# a terminal emulator, and a short fuzzing run (libFuzzer, built by the test
# build as a clang project of its own; CTest runs it like the rest).
set -euo pipefail
cd "$(dirname "$0")/.."
# The play command's packages, and the test tools.
bash scripts/deps.sh cmake ninja-build g++ libncurses-dev \
  clang libclang-rt-14-dev libgtest-dev libbenchmark-dev libvterm-dev pkg-config \
  tmux valgrind locales

jobs=$(nproc)
# The normal build: the binary the real-terminal tests run, and the benchmarks.
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVOLTARA_TESTS=OFF -DVOLTARA_BENCH=ON >/dev/null
cmake --build build/release -j "$jobs"

# The test build, under AddressSanitizer and UndefinedBehaviorSanitizer,
# with the fuzz targets beside it.
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOLTARA_SANITIZE=ON \
  -DVOLTARA_BENCH=OFF -DVOLTARA_PLAY_BINARY="$PWD/build/release/voltara" >/dev/null
cmake --build build/test -j "$jobs"

# Last, so that its summary closes the run.
ctest --test-dir build/test --output-on-failure -j "$jobs"
