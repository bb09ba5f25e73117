#!/usr/bin/env bash
# The release is reproducible, and its source archive is a source release:
# release.sh run again, from nothing, in the release's source archive
# unpacked at another path (every file with the time of the unpacking),
# with git out of reach, later, in another time zone, locale and umask,
# makes the very same package, zip and page archive as the release folder
# the test command made from its own builds; the source archive itself it
# cannot make there, and leaves out. So the archive builds on its own, and
# its binary is the package's. (Run in a source archive's tree, whose
# release holds no source archive, the second tree is a copy of it at
# another path.) On a difference it names the file, its first differing
# byte, and what differs inside it. Also: each folder checks itself with
# `sha256sum -c` and lists exactly its release's files, the page's archive
# holds what its build made, and no file names the second tree's folder.
source "$(dirname "$0")/lib.sh"
# The first copy checks itself, and holds exactly the release's files.
(cd "$DIST" && sha256sum --quiet --strict -c SHA256SUMS) || fail "sha256sum -c in $DIST"
[[ $(cut -c 67- "$DIST/SHA256SUMS") == "$ARTEFACTS" ]] ||
  fail "SHA256SUMS lists:"$'\n'"$(diff <(echo "$ARTEFACTS") <(cut -c 67- "$DIST/SHA256SUMS"))"
[[ $(find "$DIST" -mindepth 1 -maxdepth 1 ! -name SHA256SUMS -printf '%f\n' | LC_ALL=C sort) == "$ARTEFACTS" ]] ||
  fail "$DIST holds files that SHA256SUMS does not list: $(ls "$DIST")"
note "sha256sum -c passes in $DIST, over exactly the release's files"

# The second tree, at another path, from the source archive (or, with none,
# a copy of this one without its builds); -m: the times are the
# unpacking's, not the archive's.
tree="$WORK/another/path/voltara-${VERSION}"
(
  umask 0002
  mkdir -p "$tree"
  if [ "$SRC_GIT" = yes ]; then
    tar -xzmf "$DIST/$SOURCE_ARCHIVE" -C "$(dirname "$tree")"
  else
    tar -C "$SRC" --exclude=./build --exclude=./node_modules -c . | tar -xm -C "$tree"
  fi
)
[ -f "$tree/CMakeLists.txt" ] || fail "no voltara-${VERSION}/CMakeLists.txt in $DIST/$SOURCE_ARCHIVE"
# A stale release folder would test another commit than this one.
read -r tree_time tree_commit <"$tree/packaging/commit"
[[ $tree_commit == "$SRC_COMMIT" && $tree_time == "$SRC_TIME" ]] ||
  fail "$DIST is the release of commit $tree_commit, not of $SRC_COMMIT: scripts/release.sh remakes it"

# Nice, so that the real-time tests running beside it keep pace;
# emscripten's library cache is the one the work tree's builds use.
if [ -z "${EM_CACHE:-}" ] && [ ! -w /usr/share/emscripten/cache ]; then
  export EM_CACHE="$SRC/build/emscripten-cache"
fi
start=$SECONDS
(
  umask 0002
  without_git env -u SOURCE_DATE_EPOCH TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 \
    nice -n 10 bash "$tree/scripts/release.sh"
) >"$WORK/release.log" 2>&1 ||
  fail "release.sh in $tree, without git:"$'\n'"$(tail -n 40 "$WORK/release.log")"
note "release.sh from nothing in $tree, without git: $((SECONDS - start)) s"
again="$tree/build/dist"
(cd "$again" && sha256sum --quiet --strict -c SHA256SUMS) || fail "sha256sum -c in $again"
[[ $(cut -c 67- "$again/SHA256SUMS") == "$BUILT" ]] ||
  fail "SHA256SUMS of the release without git lists:"$'\n'"$(diff <(echo "$BUILT") <(cut -c 67- "$again/SHA256SUMS"))"
[[ $(find "$again" -mindepth 1 -maxdepth 1 ! -name SHA256SUMS -printf '%f\n' | LC_ALL=C sort) == "$BUILT" ]] ||
  fail "$again holds files that SHA256SUMS does not list: $(ls "$again")"

# The page's archive holds whatever the page's build put in build/web.
web="voltara-${VERSION}-web"
diff <(cd "$tree/build/web" && find . -type f | sed "s|^\.|$web|" | sort) \
  <(tar -tzf "$again/$web.tar.gz" | grep -v '/$' | sort) >"$WORK/web.diff" ||
  fail "the page's archive is not build/web:"$'\n'"$(cat "$WORK/web.diff")"

# No file names the folder it was built in, not even inside an archive.
# (Nor does the first copy name its own: where it did, the two would
# differ.)
for name in $BUILT; do
  unpack "$again/$name" "$WORK/unpacked/$name"
done
# Reported with the comparison below, which tells more.
found=$(grep -r -a -l -F -e "$tree" "$again" "$WORK/unpacked" || true)
[ -n "$found" ] || note "no file names the second tree's path"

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

# The first release's lines for what the second one makes.
awk -v archive="$SOURCE_ARCHIVE" 'substr($0, 67) != archive' "$DIST/SHA256SUMS" >"$WORK/expected"
if ! cmp -s "$WORK/expected" "$again/SHA256SUMS"; then
  {
    echo "The release made from the test command's builds ($DIST) and the one"
    echo "made from nothing from its source archive without git ($again) differ:"
    diff "$WORK/expected" "$again/SHA256SUMS" || true
    for name in $BUILT; do
      cmp -s "$DIST/$name" "$again/$name" || explain "$name"
    done
  } >&2
  rm -rf "$DIST-rebuilt"
  cp -r "$again" "$DIST-rebuilt"
  echo "The second release is kept in $DIST-rebuilt." >&2
fi
[ -z "$found" ] || fail "the second tree's path $tree is in:"$'\n'"$found"
cmp -s "$WORK/expected" "$again/SHA256SUMS" || fail "the two releases differ"
note "the two releases are the same bytes:"$'\n'"$(cat "$again/SHA256SUMS")"
