#!/usr/bin/env bash
# Installs the Debian packages named on the command line that are missing.
# Needs root (or sudo) only when something is missing. Each command names
# just what it needs, so that playing never downloads the test tools.
set -euo pipefail

need=()
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
for pkg in "$@"; do
  have_pkg "$pkg" || need+=("$pkg")
done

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
