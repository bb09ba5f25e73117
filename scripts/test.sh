#!/usr/bin/env bash
# Builds everything and runs every test: the game's logic under the
# sanitizers, the real binary in real terminals (tmux), the renderer against
# a terminal emulator, a short fuzzing run (libFuzzer, built by the test
# build as a clang project of its own; CTest runs it like the rest), the
# install and the Debian package made from the release build, the web page
# in headless Chromium, the Windows build under wine, and the release
# (release.sh) made again from nothing from its source archive, byte for
# byte. Each build folder has one set of options, the same whichever script
# configures it: build/release (the game, as play.sh and package.sh build
# it), build/bench, build/test, build/emscripten and build/emscripten-test
# (the page and its test programs), build/windows and build/windows-test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test

jobs=$(nproc)
# The normal build, as the play and package commands make it: the binary
# the real-terminal tests run, and the tree the install tests install from.
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVOLTARA_TESTS=OFF -DVOLTARA_BENCH=OFF >/dev/null
cmake --build build/release -j "$jobs"

# The benchmarks, in a build folder of their own: built, not run.
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVOLTARA_TESTS=OFF -DVOLTARA_BENCH=ON >/dev/null
cmake --build build/bench -j "$jobs"

# The machines' review: one format, clang-tidy clean, the shell files too.
bash scripts/check-code.sh build/release

# The page and the browser's test programs (emscripten), and the browser
# and node, for the web.* tests that play the page in headless Chromium.
bash scripts/test-web.sh

# The test build, under AddressSanitizer and UndefinedBehaviorSanitizer,
# with the fuzz targets beside it (clang is in the test set).
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOLTARA_SANITIZE=ON \
  -DVOLTARA_BENCH=OFF -DVOLTARA_PLAY_BINARY="$PWD/build/release/voltara" \
  -DVOLTARA_RELEASE_DIR="$PWD/build/release" \
  -DVOLTARA_WEB_PAGE="$PWD/build/web" -DVOLTARA_WEB_TEST_PAGES="$PWD/build/web-test" \
  -DVOLTARA_DIST="$PWD/build/dist" >/dev/null
cmake --build build/test -j "$jobs"

# The Windows build: cross-built with mingw-w64, its tests run under wine.
bash scripts/test-windows.sh

# The release, from the builds above (release.sh only packs what is already
# built, and relinks the page into a clean folder); the release tests make
# it again from nothing from the source archive and compare. A release is
# one commit: a git work tree makes it only when all is committed, an
# unpacked source archive (a fixed tree, with no git) always. Otherwise
# there is no release folder, and the release tests are skipped.
source scripts/commit.sh
if [ "$git_tree" = yes ] && [ -n "$(git status --porcelain)" ]; then
  echo "Changes not committed: no release folder, and the release tests are skipped."
  rm -rf build/dist
elif [ -z "$commit_time" ]; then
  echo "Neither a git work tree nor a source archive: no release folder, and the release tests are skipped."
  rm -rf build/dist
else
  bash scripts/release.sh
fi

# Last, so that its summary closes the run.
ctest --test-dir build/test --output-on-failure -j "$jobs"
