#!/usr/bin/env bash
# Builds the game and plays it in this terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh play
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVOLTARA_TESTS=OFF -DVOLTARA_BENCH=OFF >/dev/null
cmake --build build/release --target voltara
exec ./build/release/voltara
