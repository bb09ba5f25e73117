#!/usr/bin/env bash
# Cross-builds the game for Windows with mingw-w64: build/windows/voltara.exe,
# one program that needs nothing beyond Windows itself, and
# build/windows/voltara-<version>-windows.zip with it, the player's guide in Spanish
# and English, and the licence.
# Both are the same bytes from every build of one commit (see
# reproducible.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/reproducible.sh
source scripts/version.sh
bash scripts/deps.sh windows

cmake -S . -B build/windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DVOLTARA_TESTS=OFF -DVOLTARA_BENCH=OFF >/dev/null
cmake --build build/windows --target voltara -j "$(nproc)"

# The player's guide as a Windows player reads it: the one source cut for
# this door (cmake/guide_cut.cmake), with nothing of the terminal or the
# page.
for language in es en; do
  cmake -DGUIDE=doc/guide.$language.md -DDOOR=windows -DOUT=build/windows/guide.$language.md \
    -P cmake/guide_cut.cmake
done

# What the player unpacks: one folder, voltara/, with these files in it,
# each as SOURCE:NAME. This list is all that says what the zip holds. The
# developer's README stays out: the guide is what a player reads.
zip_contents=(
  build/windows/voltara.exe:voltara.exe
  build/windows/guide.es.md:COMO-JUGAR.txt
  build/windows/guide.en.md:HOW-TO-PLAY.txt
  LICENSE:LICENSE.txt
)

stage=build/windows/zip
zip_file=voltara-${version}-windows.zip
rm -rf "$stage" build/windows/voltara-*-windows.zip
mkdir -p "$stage/voltara"
for entry in "${zip_contents[@]}"; do
  source_file=${entry%%:*} name=${entry#*:}
  if [[ $name == *.txt ]]; then
    # Text as Notepad reads it right: CRLF line ends, and UTF-8 marked as
    # such when there is anything beyond ASCII.
    {
      if LC_ALL=C grep -q '[^[:print:][:space:]]' "$source_file"; then printf '\357\273\277'; fi
      sed 's/$/\r/' "$source_file"
    } >"$stage/voltara/$name"
  else
    cp "$source_file" "$stage/voltara/$name"
  fi
done
# The zip holds each member's time, mode and place in the list: the commit's
# time, the same modes whatever the umask, in sorted order; -X leaves out
# the owner's ids and the extra time fields.
chmod -R u=rwX,go=rX "$stage"
find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
(cd "$stage" && find voltara | sort | zip -q -X -@ "../$zip_file")
rm -rf "$stage"
echo "build/windows/voltara.exe"
echo "build/windows/$zip_file"
