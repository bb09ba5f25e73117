#!/usr/bin/env bash
# The Debian package, made by CPack from the build into a scratch folder:
# its name, its fields (section games, an English description, run-time
# dependencies from dpkg-shlibdeps and nothing a player does not need), its
# files, lintian with no error and no warning, and, unpacked with
# dpkg-deb -x, a hardened binary that starts the game in a terminal.
source "$(dirname "$0")/lib.sh"

arch=$(dpkg --print-architecture)
deb="$WORK/package/voltara_${VERSION}_${arch}.deb"
timeout 120 cpack --config "$BUILD/CPackConfig.cmake" -B "$WORK/package" >"$WORK/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$WORK/cpack.log")"
[[ -f $deb ]] || fail "no $(basename "$deb"): $(ls "$WORK/package")"
note "$(basename "$deb"): $(stat -c %s "$deb") bytes"

# field NAME: the control field's value.
field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Package) == voltara ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$VERSION" ]] || fail "Version: $(field Version)"
[[ $(field Architecture) == "$arch" ]] || fail "Architecture: $(field Architecture)"
[[ $(field Section) == games ]] || fail "Section: $(field Section)"
[[ $(field Description | head -n 1) == "Second World War flying arcade game for the text terminal" ]] ||
  fail "Description: $(field Description | head -n 1)"
depends=$(field Depends)
for lib in libc6 libncursesw6 libstdc++6; do
  [[ $depends == *"$lib "* ]] || fail "Depends lacks $lib: $depends"
done
# Only libraries: no compiler, no test tool, nothing unversioned.
while read -r dep; do
  [[ $dep =~ ^lib[a-z0-9.+-]+\ \(\>=\ [0-9][^\)]*\)$ ]] || fail "Depends has '$dep': $depends"
done < <(tr ',' '\n' <<<"$depends" | sed 's/^ *//')
note "fields: section games, Depends: $depends"

# The files, as dpkg will install them.
dpkg-deb --contents "$deb" >"$WORK/contents"
listed=$(awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' "$WORK/contents" | LC_ALL=C sort)
[[ $listed == "$EXPECTED_FILES" ]] ||
  fail "package contents:"$'\n'"$(diff <(echo "$EXPECTED_FILES") <(echo "$listed"))"
awk '$2 != "root/root"' "$WORK/contents" | grep -q . && fail "files not owned by root: $(cat "$WORK/contents")"
grep -v '^-rwxr-xr-x root/root .* \./usr/games/voltara$' "$WORK/contents" | grep -q '^-..x' &&
  fail "an executable that should not be: $(cat "$WORK/contents")"
note "contents: exactly the installed files, owned by root"

# lintian: no error and no warning; what it tells for information is shown.
timeout 120 lintian --display-info --fail-on error,warning "$deb" >"$WORK/lintian" 2>&1 ||
  fail "lintian:"$'\n'"$(grep -v '^N:' "$WORK/lintian")"
note "lintian: $(grep -E '^[EWIPX]:' "$WORK/lintian" | tr '\n' ' ')"

dpkg-deb -x "$deb" "$WORK/unpacked"
expect_files "$WORK/unpacked"
expect_hardened "$WORK/unpacked/usr/games/voltara"
expect_plays "$WORK/unpacked/usr/games/voltara"
