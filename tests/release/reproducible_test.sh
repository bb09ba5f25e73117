# The release is reproducible: release.sh run again, from nothing, in
# another clone of the same commit at another path, later, with another
# time zone, locale and umask, makes the very same files as the release
# folder the test command made from its own builds. On a difference it
# names the file, its first differing byte, and what differs inside it.
# Also: each folder checks itself with `sha256sum -c`, lists exactly the
# release's files, the page's archive holds what its build made, and no
# file names a folder of either clone.
source "$(dirname "$0")/lib.sh"

# The first copy checks itself, and holds exactly the release's files.
(cd "$DIST" && sha256sum --quiet --strict -c SHA256SUMS) || fail "sha256sum -c in $DIST"
[[ $(cut -c 67- "$DIST/SHA256SUMS") == "$ARTEFACTS" ]] ||
  fail "SHA256SUMS lists:"$'\n'"$(diff <(echo "$ARTEFACTS") <(cut -c 67- "$DIST/SHA256SUMS"))"
[[ $(find "$DIST" -mindepth 1 -maxdepth 1 ! -name SHA256SUMS -printf '%f\n' | LC_ALL=C sort) == "$ARTEFACTS" ]] ||
  fail "$DIST holds files that SHA256SUMS does not list: $(ls "$DIST")"
note "sha256sum -c passes in $DIST, over exactly the release's files"

# The second copy: a clone of the same commit at another path, built from
# nothing. Nice, so that the real-time tests running beside it keep pace;
# emscripten's library cache is the one the work tree's builds use.
commit=$(git -C "$SRC" rev-parse HEAD)
clone="$WORK/another/path/voltara"
git clone -q "$SRC" "$clone"
git -C "$clone" checkout -q --detach "$commit"
if [ -z "${EM_CACHE:-}" ] && [ ! -w /usr/share/emscripten/cache ]; then
  export EM_CACHE="$SRC/build/emscripten-cache"
fi
start=$SECONDS
(
  umask 0002
  env -u SOURCE_DATE_EPOCH TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 \
    nice -n 10 bash "$clone/scripts/release.sh"
) >"$WORK/release.log" 2>&1 ||
  fail "release.sh in the clone:"$'\n'"$(tail -n 40 "$WORK/release.log")"
note "release.sh from nothing in $clone: $((SECONDS - start)) s"
again="$clone/build/dist"
(cd "$again" && sha256sum --quiet --strict -c SHA256SUMS) || fail "sha256sum -c in $again"

# The page's archive holds whatever the page's build put in build/web.
web="voltara-${VERSION}-web"
diff <(cd "$clone/build/web" && find . -type f | sed "s|^\.|$web|" | sort) \
  <(tar -tzf "$again/$web.tar.gz" | grep -v '/$' | sort) >"$WORK/web.diff" ||
  fail "the page's archive is not build/web:"$'\n'"$(cat "$WORK/web.diff")"

# No file names the folder it was built in, not even inside an archive.
# (Nor does the first copy name its own: where it did, the two would
# differ.)
for name in $ARTEFACTS; do
  unpack "$again/$name" "$WORK/unpacked/$name"
done
# Reported with the comparison below, which tells more.
found=$(grep -r -a -l -F -e "$clone" "$again" "$WORK/unpacked" || true)
[ -n "$found" ] || note "no file names the clone's path"

# explain NAME: how the two copies of NAME differ: the first differing
# byte, the members whose names, times, modes or sizes differ, and the
# members whose contents differ with their own first differing byte.
explain() {
  local name=$1 a="$DIST/$1" b="$again/$1" member
  echo "--- $name differs: $(cmp "$a" "$b" 2>&1 | sed 's|^.* differ: ||')"
  diff <(members "$a" 2>&1) <(members "$b" 2>&1) | head -n 20 || true
  unpack "$a" "$WORK/first/$name"
  while read -r member; do
    echo "    $member: $(cmp "$WORK/first/$name/$member" "$WORK/unpacked/$name/$member" 2>&1 | sed 's|^.* differ: ||')"
  done < <(cd "$WORK/first/$name" && find . -type f | sed 's|^\./||' | sort |
    while read -r m; do cmp -s "$m" "$WORK/unpacked/$name/$m" || echo "$m"; done)
}

if ! cmp -s "$DIST/SHA256SUMS" "$again/SHA256SUMS"; then
  {
    echo "The release made from the test command's builds ($DIST) and the one"
    echo "made from nothing in another clone ($again) differ:"
    diff "$DIST/SHA256SUMS" "$again/SHA256SUMS" || true
    for name in $ARTEFACTS; do
      cmp -s "$DIST/$name" "$again/$name" || explain "$name"
    done
    if ! cmp -s "$DIST/voltara-${VERSION}.tar.gz" "$again/voltara-${VERSION}.tar.gz"; then
      echo "(The source archives differ: is $DIST from another commit? scripts/release.sh remakes it.)"
    fi
  } >&2
  rm -rf "$DIST-rebuilt"
  cp -r "$again" "$DIST-rebuilt"
  echo "The second release is kept in $DIST-rebuilt." >&2
fi
[ -z "$found" ] || fail "the clone's path $clone is in:"$'\n'"$found"
cmp -s "$DIST/SHA256SUMS" "$again/SHA256SUMS" || fail "the two releases differ"
note "the two releases are the same bytes:"$'\n'"$(cat "$DIST/SHA256SUMS")"
