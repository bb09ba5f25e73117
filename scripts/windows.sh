#!/usr/bin/env bash
# Cross-builds the game for Windows with mingw-w64: build/windows/voltara.exe,
# one program that needs nothing beyond Windows itself, and
# build/windows/voltara-windows.zip with it, the README and the licence.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh cmake ninja-build g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 zip

cmake -S . -B build/windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DVOLTARA_TESTS=OFF -DVOLTARA_BENCH=OFF >/dev/null
cmake --build build/windows --target voltara -j "$(nproc)"

# What the player unpacks: one folder with the game and its papers.
stage=build/windows/zip
rm -rf "$stage" build/windows/voltara-windows.zip
mkdir -p "$stage/voltara"
cp build/windows/voltara.exe "$stage/voltara/"
cp README.md "$stage/voltara/"
[[ -f LICENSE ]] && cp LICENSE "$stage/voltara/"
(cd "$stage" && zip -q -X -r ../voltara-windows.zip voltara)
rm -rf "$stage"
echo "build/windows/voltara.exe"
echo "build/windows/voltara-windows.zip"
