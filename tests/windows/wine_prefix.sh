#!/usr/bin/env bash
# Makes the scratch wine prefix named by WINEPREFIX, once: `wineboot`
# fills it in the first time (some seconds); later runs find it ready.
# Usage: wine_prefix.sh WINE WINESERVER
set -euo pipefail
wine=$1 wineserver=$2
: "${WINEPREFIX:?}"
if [[ ! -s $WINEPREFIX/system.reg ]]; then
  rm -rf "$WINEPREFIX"
  mkdir -p "$(dirname "$WINEPREFIX")"
  # wineboot is one of wine's own programs.
  if ! timeout 240 "$wine" wineboot --init >/dev/null 2>&1; then
    echo "wine could not make the prefix $WINEPREFIX" >&2
    exit 1
  fi
  timeout 60 "$wineserver" -w
fi
[[ -s $WINEPREFIX/system.reg ]] || {
  echo "no wine prefix at $WINEPREFIX" >&2
  exit 1
}
# One server for all the tests, rather than a start of its own for each
# (some seconds); it leaves by itself half a minute after the last one.
# It must not hold on to this script's output, or CTest would wait for it;
# a server still running from an earlier run serves as well.
"$wineserver" -p30 </dev/null >/dev/null 2>&1 || true
# The first program of a new server starts wine's own services; two tests
# doing that at once can hold each other up for a minute. One does it now.
timeout 120 "$wine" cmd /c exit </dev/null >/dev/null 2>&1 || true
echo "wine prefix ready: $WINEPREFIX"
