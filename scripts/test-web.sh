#!/usr/bin/env bash
# Builds what the browser tests need: the page (build/web), the browser's
# test programs (build/web-test) and puppeteer-core at the version the lock
# file pins. The tests themselves are CTest's web.* tests of the test build
# (scripts/test.sh runs them all; `ctest --test-dir build/test -R '^web\.'`
# runs just these).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh chromium nodejs fonts-dejavu-core libgtest-dev python3
# Debian's nodejs comes without npm; other builds of node bring their own.
command -v npm >/dev/null || bash scripts/deps.sh npm

bash scripts/web.sh build
source scripts/emscripten-env.sh
emcmake cmake -S . -B build/emscripten -DVOLTARA_WEB_TESTS=ON \
  -DVOLTARA_WEB_TEST_OUTPUT="$PWD/build/web-test" >/dev/null
cmake --build build/emscripten -j "$(nproc)"

if [ ! -f tests/web/node_modules/.package-lock.json ] ||
  [ tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]; then
  (cd tests/web && npm ci --no-audit --no-fund)
fi
