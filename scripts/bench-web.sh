#!/usr/bin/env bash
# The page's figures, each beside what it is measured against in the same
# run: the download (raw and gzip), the time to the title in headless
# Chromium beside a blank page's load, a flight tick's render beside a
# whole-screen repaint, the main thread's and the whole browser's CPU time
# idle at a menu beside a blank page's, and a flight's pace with the window
# resized and without, with the whole browser's CPU time over the flight.
# Builds what it needs first (scripts/test-web.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/test-web.sh
exec node bench/web_measure.mjs
