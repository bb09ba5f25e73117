#!/usr/bin/env bash
# The page's figures: download size, time to the title in headless
# Chromium, and the time of one render in the browser. Builds what it needs
# first (scripts/test-web.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/test-web.sh
exec node bench/web_measure.mjs
