#!/usr/bin/env bash
# Builds everything and runs every test: the game's logic under the
# sanitizers, the real binary in real terminals (tmux), the renderer against
# a terminal emulator, a short fuzzing run, and the Windows build under wine.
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

# The test build, under AddressSanitizer and UndefinedBehaviorSanitizer.
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOLTARA_SANITIZE=ON \
  -DVOLTARA_BENCH=OFF -DVOLTARA_PLAY_BINARY="$PWD/build/release/voltara" >/dev/null
cmake --build build/test -j "$jobs"


# A short fuzzing run of the number prompt's parser and the key decoder
# (clang and libFuzzer, a build of their own), each on a scratch copy of its
# corpus so that what it finds stays out of the repository.
cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build/fuzz -j "$jobs"
for target in scan_int decode_key; do
  work=$(mktemp -d)
  cp fuzz/corpus/"$target"/* "$work"/
  if ! build/fuzz/"$target"_fuzz -max_total_time=5 -artifact_prefix="build/fuzz/$target-" "$work" \
      >"build/fuzz/$target.log" 2>&1; then
    tail -n 60 "build/fuzz/$target.log"
    echo "fuzz: $target failed; the input is in build/fuzz/$target-*" >&2
    rm -rf "$work"
    exit 1
  fi
  tail -n 1 "build/fuzz/$target.log"
  rm -rf "$work"
done

# The Windows build: cross-built with mingw-w64, its tests run under wine.
bash scripts/test-windows.sh

# Last, so that its summary closes the run.
ctest --test-dir build/test --output-on-failure -j "$jobs"
