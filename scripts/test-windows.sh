#!/usr/bin/env bash
# The Windows build's tests: the game's headless suites and the Windows
# console's own tests cross-built with mingw-w64 and run under wine, and the
# real voltara.exe under wine in real terminals (tmux); the zip as
# windows.sh makes it. The tests have a build folder of their own,
# build/windows-test, beside the player's build/windows.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/version.sh
bash scripts/deps.sh windows-test

# The game and its zip, as a player gets them; then the tests.
bash scripts/windows.sh
cmake -S . -B build/windows-test -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DVOLTARA_TESTS=ON -DVOLTARA_BENCH=OFF \
  -DVOLTARA_WINDOWS_ZIP="$PWD/build/windows/voltara-${version}-windows.zip" >/dev/null
cmake --build build/windows-test -j "$(nproc)"

# The tests stop their wine server themselves; this is for a run cut short.
trap 'WINEPREFIX="$PWD/build/windows-test/wine" wineserver -k 2>/dev/null || true' EXIT
ctest --test-dir build/windows-test --output-on-failure -j "$(nproc)"
