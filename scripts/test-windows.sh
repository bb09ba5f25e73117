#!/usr/bin/env bash
# The Windows build's tests: the game's headless suites and the Windows
# console's own tests cross-built with mingw-w64 and run under wine, and the
# real voltara.exe (the one in the zip) under wine in real terminals (tmux).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh cmake ninja-build g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 zip \
  libgtest-dev wine wine64 tmux

# The game and its zip, as a player gets them; then the tests beside them.
bash scripts/windows.sh
# The real-terminal helpers' launcher, a program of this machine.
g++ -std=c++20 -O2 -Wall -Wextra -Werror tests/terminal/launcher.cpp -o build/windows/launcher
cmake -S . -B build/windows -DVOLTARA_TESTS=ON -DVOLTARA_LAUNCHER="$PWD/build/windows/launcher" >/dev/null
cmake --build build/windows -j "$(nproc)"

# The tests stop their wine server themselves; this is for a run cut short.
trap 'WINEPREFIX="$PWD/build/windows/wine" wineserver -k 2>/dev/null || true' EXIT
ctest --test-dir build/windows --output-on-failure -j "$(nproc)"
