#!/usr/bin/env bash
# Builds the Debian package build/package/voltara_<version>_<arch>.deb from
# the release build (the one play.sh makes: hardened, its manual pages
# compressed). Install it with
#   sudo apt install ./build/package/voltara_1.0.0_amd64.deb
# The same commit always gives the same package: CPack stamps every file,
# and the package's own members, with SOURCE_DATE_EPOCH (reproducible.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/reproducible.sh
bash scripts/deps.sh package
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVOLTARA_TESTS=OFF -DVOLTARA_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)"
rm -rf build/package
cpack --config build/release/CPackConfig.cmake -B build/package >/dev/null
# CPack's scratch tree: only the package stays.
rm -rf build/package/_CPack_Packages
ls -l build/package/*.deb
