#!/usr/bin/env bash
# Installs the Debian packages of the sets named on the command line that
# are missing:
#   bash scripts/deps.sh SET...
# Needs root (or sudo) only when something is missing. Each command names
# the set it needs, so that playing never downloads the test tools:
#   play          building the game and playing it in a terminal
#   package       that, and making the Debian package
#   web           building the page and serving it
#   windows       cross-building the game for Windows and its zip
#   web-test      the page, and its tests in headless Chromium
#   windows-test  the Windows game, and its tests under wine
#   test          all of the above, and the test tools
# The node packages of the page (package.json, at the versions
# package-lock.json pins) come with them: the page's build alone (esbuild,
# markdown-it) for web; with the linters and the browser tests' driver
# (puppeteer-core) for web-test and test.
set -euo pipefail

# packages SET: the set's packages, one a line.
packages() {
  case $1 in
    play) printf '%s\n' cmake ninja-build g++ libncurses-dev ;;
    # What CPack asks to find the run-time dependencies: dpkg-shlibdeps
    # (dpkg-dev) and file.
    package)
      packages play
      printf '%s\n' dpkg-dev file
      ;;
    # The page's node packages come from the npm registry (below).
    web)
      printf '%s\n' cmake ninja-build emscripten python3 nodejs
      # Debian's nodejs comes without npm; other builds of node bring
      # their own.
      command -v npm >/dev/null || echo npm
      ;;
    windows) printf '%s\n' cmake ninja-build g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 zip ;;
    web-test)
      packages web
      printf '%s\n' chromium fonts-dejavu-core libgtest-dev
      ;;
    windows-test)
      packages windows
      printf '%s\n' libgtest-dev wine wine64 tmux
      ;;
    # Beyond the other sets: clang and its fuzzer runtime for the fuzz
    # targets; the code checks; GoogleTest, Google Benchmark and libvterm;
    # tmux, valgrind and locales for the real-terminal tests; groff,
    # man-db, devscripts (hardening-check) and lintian for the install and
    # the package; unzip for the release's zip.
    test)
      packages package
      packages web-test
      packages windows-test
      printf '%s\n' clang libclang-rt-14-dev clang-format clang-tidy shellcheck shfmt \
        libgtest-dev libbenchmark-dev libvterm-dev pkg-config \
        tmux valgrind locales groff man-db devscripts lintian unzip
      ;;
    *)
      echo "deps.sh: no set named '$1' (play, package, web, windows, web-test, windows-test, test)" >&2
      return 2
      ;;
  esac
}

(($#)) || {
  echo "usage: bash scripts/deps.sh SET..." >&2
  exit 2
}
wanted=$(for set in "$@"; do packages "$set"; done | sort -u)

need=()
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
while read -r pkg; do
  have_pkg "$pkg" || need+=("$pkg")
done <<<"$wanted"

if ((${#need[@]})); then
  echo "Installing: ${need[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  # Another install running (a second script, the machine's own updates)
  # holds the package lock: wait for it rather than fail.
  wait_lock=(-o DPkg::Lock::Timeout=900)
  $sudo apt-get "${wait_lock[@]}" update -qq
  $sudo apt-get "${wait_lock[@]}" install -y -qq "${need[@]}" >/dev/null
fi

# node_packages build|all: the lock file's packages in node_modules, the
# build's alone or all of them, when they are not there yet as asked.
node_packages() {
  local marker=node_modules/.voltara-packages
  if [ -f "$marker" ] && [ ! package-lock.json -nt "$marker" ] &&
    { [ "$(cat "$marker")" = all ] || [ "$1" = build ]; }; then
    return
  fi
  local omit=()
  [ "$1" = all ] || omit=(--omit=dev)
  npm ci --no-audit --no-fund --loglevel=error "${omit[@]}" >/dev/null
  echo "$1" >"$marker"
}
node_set=""
for set in "$@"; do
  case $set in
    web) [ -n "$node_set" ] || node_set=build ;;
    web-test | test) node_set=all ;;
  esac
done
if [ -n "$node_set" ]; then
  cd "$(dirname "$0")/.."
  node_packages "$node_set"
fi
