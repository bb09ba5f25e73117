#!/usr/bin/env bash
# Builds the game as a web page into build/web/ and serves it on
# http://127.0.0.1:8000/ until Ctrl-C. `./scripts/web.sh build` only builds.
# build/web/ is exactly what a web host needs: copy it anywhere and open
# index.html through the host (a page opened as a file cannot load its
# program, and says so). doc/hosting.md says which headers a host should send;
# scripts/serve.py sends them.
set -euo pipefail
cd "$(dirname "$0")/.."

case "${1:-serve}" in
  build | serve) ;;
  *)
    echo "usage: $0 [build]" >&2
    exit 2
    ;;
esac

bash scripts/deps.sh web

source scripts/emscripten-env.sh

emcmake cmake -S . -B build/emscripten -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DVOLTARA_TESTS=OFF -DVOLTARA_BENCH=OFF -DVOLTARA_WEB_OUTPUT="$PWD/build/web" >/dev/null
cmake --build build/emscripten --target voltara_page -j "$(nproc)"

if [ "${1:-serve}" = build ]; then
  exit 0
fi
echo "Voltara: http://127.0.0.1:8000/ (Ctrl-C to stop)"
exec python3 scripts/serve.py --bind 127.0.0.1 --directory build/web 8000
