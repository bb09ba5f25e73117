#!/usr/bin/env bash
# Cross-builds the game for Windows with mingw-w64: build/windows/voltara.exe,
# one program that needs nothing beyond Windows itself, and
# build/windows/voltara-windows.zip with it, the README and the licence.
# Both are the same bytes from every build of one commit (see
# reproducible.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/reproducible.sh
bash scripts/deps.sh cmake ninja-build g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 zip

cmake -S . -B build/windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DVOLTARA_TESTS=OFF -DVOLTARA_BENCH=OFF >/dev/null
cmake --build build/windows --target voltara -j "$(nproc)"

# What the player unpacks: one folder, voltara/, with these files in it.
# This list is all that says what the zip holds.
zip_contents=(
  build/windows/voltara.exe
  README.md
  LICENSE
)

stage=build/windows/zip
rm -rf "$stage" build/windows/voltara-windows.zip
mkdir -p "$stage/voltara"
cp "${zip_contents[@]}" "$stage/voltara/"
# The zip holds each member's time, mode and place in the list: the commit's
# time, the same modes whatever the umask, in sorted order; -X leaves out
# the owner's ids and the extra time fields.
chmod -R u=rwX,go=rX "$stage"
find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
(cd "$stage" && find voltara | sort | zip -q -X -@ ../voltara-windows.zip)
rm -rf "$stage"
echo "build/windows/voltara.exe"
echo "build/windows/voltara-windows.zip"
