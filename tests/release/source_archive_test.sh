#!/usr/bin/env bash
# The release's source archive is the commit's tree, and knows its commit:
# exactly the files of a clone of the commit, with the same bytes, but for
# packaging/commit, which holds the commit's time and hash; every member
# with the commit's time, owned by root, with the modes umask 022 gives
# (executable where the commit's file is); no name or time in the gzip
# header. So two clones of one commit make the same archive. Unpacked with
# times of its own and with git out of reach, its scripts find the commit's
# time there: the time the work tree's own release stamped everything with.
# (That the archive builds the same release is the reproducible test's.)
source "$(dirname "$0")/lib.sh"

if [ "$SRC_GIT" != yes ]; then
  echo "SKIP: $SRC is a source archive's tree: its release holds no source archive, and there is no git to compare one with"
  exit 77
fi
archive="$DIST/$SOURCE_ARCHIVE"
[ -f "$archive" ] || fail "no $archive"
prefix="voltara-${VERSION}"

# First, whether this is the archive of this commit at all.
filled=$(tar -xzOf "$archive" "$prefix/packaging/commit") || fail "no $prefix/packaging/commit in $archive"
[[ $filled == "$SRC_TIME $SRC_COMMIT" ]] || {
  echo "packaging/commit in $archive holds '$filled', not this commit's time and hash, '$SRC_TIME $SRC_COMMIT':" >&2
  fail "a release of another commit (scripts/release.sh remakes it), or not filled in by git archive (.gitattributes)"
}

clone="$WORK/clone/voltara"
git clone -q "$SRC" "$clone"
git -C "$clone" checkout -q --detach "$SRC_COMMIT"
# The archive's view of the commit is the commit's, not this work tree's.
[[ $(git -C "$clone" log -1 --format='%ct %H') == "$SRC_TIME $SRC_COMMIT" ]] ||
  fail "scripts/commit.sh in $SRC says commit $SRC_TIME $SRC_COMMIT; git log says $(git -C "$clone" log -1 --format='%ct %H')"

# The gzip header: no file name (flags 0), no time.
[[ $(od -An -tx1 -N8 "$archive" | tr -d ' \n') == 1f8b080000000000 ]] ||
  fail "the gzip header of $archive names a file or a time: $(od -An -tx1 -N10 "$archive")"

# Members: the commit's files (git's modes as umask 022 leaves them) and
# their folders, each with the commit's time, owned by root.
when=$(TZ=UTC date -d "@$SRC_TIME" '+%Y-%m-%d %H:%M:%S')
TZ=UTC tar -tvzf "$archive" --full-time --numeric-owner |
  awk '{ print $1, $2, $4, $5, $6 }' | LC_ALL=C sort >"$WORK/members"
{
  echo "drwxr-xr-x 0/0 $when $prefix/"
  git -C "$clone" ls-tree -r -t HEAD | while read -r mode type _ path; do
    case $mode in
      040000) echo "drwxr-xr-x 0/0 $when $prefix/$path/" ;;
      100755) echo "-rwxr-xr-x 0/0 $when $prefix/$path" ;;
      100644) echo "-rw-r--r-- 0/0 $when $prefix/$path" ;;
      *) echo "$mode $type $path: a kind of file the archive test does not know" ;;
    esac
  done
} | LC_ALL=C sort >"$WORK/expected"
diff "$WORK/expected" "$WORK/members" >"$WORK/members.diff" ||
  fail "the members of $archive (>) are not the commit's (<):"$'\n'"$(head -n 40 "$WORK/members.diff")"
note "$archive: the commit's files and folders, with its time, owned by root, modes 644 and 755"

# Contents: the clone's files, but packaging/commit filled in.
mkdir -p "$WORK/unpacked"
(umask 0002 && tar -xzmf "$archive" -C "$WORK/unpacked")
tree="$WORK/unpacked/$prefix"
diff -r -q -x .git "$clone" "$tree" >"$WORK/contents.diff" || true
[[ $(cat "$WORK/contents.diff") == "Files $clone/packaging/commit and $tree/packaging/commit differ" ]] ||
  fail "the files of $archive are not the commit's:"$'\n'"$(cat "$WORK/contents.diff")"
note "its files are the commit's, and packaging/commit holds '$SRC_TIME $SRC_COMMIT'"

# The time every script stamps with, from the work tree and from the
# archive's tree (times of the unpacking, git out of reach).
stamp='cd "$1" && source scripts/reproducible.sh && echo "$SOURCE_DATE_EPOCH"'
in_work_tree=$(env -u SOURCE_DATE_EPOCH bash -c "$stamp" stamp "$SRC")
in_archive=$(without_git env -u SOURCE_DATE_EPOCH bash -c "$stamp" stamp "$tree")
[[ $in_work_tree == "$SRC_TIME" && $in_archive == "$SRC_TIME" ]] ||
  fail "SOURCE_DATE_EPOCH: $in_work_tree in the work tree, $in_archive in the archive without git; the commit's time is $SRC_TIME"
note "SOURCE_DATE_EPOCH is the commit's time, $SRC_TIME, in the work tree and in the archive without git"
