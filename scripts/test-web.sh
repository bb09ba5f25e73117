#!/usr/bin/env bash
# Builds what the browser tests need: the page (build/web, by web.sh), the
# browser's test programs and their pages (build/web-test, from a build
# folder of their own, build/emscripten-test), with the node packages at
# the versions the lock file pins (scripts/deps.sh). The tests themselves
# are CTest's web.* tests of the test build (scripts/test.sh runs them all;
# `ctest --test-dir build/test -R '^web\.'` runs just these).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh web-test

bash scripts/web.sh build
source scripts/emscripten-env.sh
# Optimised as the page is, so that the render benchmark measures what a
# player gets.
emcmake cmake -S . -B build/emscripten-test -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DVOLTARA_TESTS=OFF -DVOLTARA_BENCH=OFF -DVOLTARA_WEB_TESTS=ON \
  -DVOLTARA_WEB_TEST_OUTPUT="$PWD/build/web-test" >/dev/null
cmake --build build/emscripten-test --target voltara_web_tests -j "$(nproc)"
