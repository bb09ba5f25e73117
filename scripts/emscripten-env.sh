# shellcheck shell=bash
# Sourced by the scripts that run emscripten: the environment Debian's
# emscripten needs.
# Debian's emscripten finds its JavaScript tools there.
export NODE_PATH=/usr/share/nodejs
# Emscripten's ready-made libraries; a cache of its own under build/ only
# where that one cannot be written.
if [ -z "${EM_CACHE:-}" ] && [ ! -w /usr/share/emscripten/cache ]; then
  export EM_CACHE="$PWD/build/emscripten-cache"
fi
