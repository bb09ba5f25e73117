# The release's source archive builds on its own: unpacked in an empty
# folder, with no git to be found, it configures and builds the release
# binary, which tells the version of the top CMakeLists.txt and is, once
# stripped as the package strips it, the very program in the release's
# package.
source "$(dirname "$0")/lib.sh"

tree="$WORK/empty/voltara-${VERSION}"
mkdir -p "$WORK/empty"
tar -xzf "$DIST/voltara-${VERSION}.tar.gz" -C "$WORK/empty"
[ -f "$tree/CMakeLists.txt" ] || fail "no voltara-${VERSION}/CMakeLists.txt in the source archive"
[ ! -e "$tree/.git" ] || fail "the source archive holds a .git"

# Any git the build asked would find no repository.
export GIT_DIR="$WORK/no-git" GIT_CEILING_DIRECTORIES="$WORK"
build="$tree/build/release"
nice -n 10 cmake -S "$tree" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVOLTARA_TESTS=OFF -DVOLTARA_BENCH=OFF >"$WORK/build.log" 2>&1 &&
  nice -n 10 cmake --build "$build" --target voltara -j "$(nproc)" >>"$WORK/build.log" 2>&1 ||
  fail "the source archive does not build:"$'\n'"$(tail -n 40 "$WORK/build.log")"
note "the source archive configures and builds in an empty folder"

[[ $("$build/voltara" --version) == "voltara ${VERSION}" ]] ||
  fail "--version: $("$build/voltara" --version)"
note "voltara --version: voltara ${VERSION}"

deb="$DIST/voltara_${VERSION}_$(dpkg --print-architecture).deb"
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/games/voltara >"$WORK/packaged"
strip -o "$WORK/stripped" "$build/voltara"
cmp "$WORK/packaged" "$WORK/stripped" ||
  fail "the binary built from the source archive is not the package's"
note "built from the source archive, the binary is the package's, byte for byte"
