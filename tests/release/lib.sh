# shellcheck shell=bash
# Helpers for the release tests, run as
#   bash script.sh SOURCE_DIR DIST_DIR VERSION
# SOURCE_DIR is the source tree: a git work tree, or an unpacked source
# archive; DIST_DIR the release folder that scripts/release.sh made from it
# (build/dist: the test command makes it from its own builds before the
# tests run); VERSION the project's version.

set -euo pipefail
SRC=$(realpath "${1:?usage: bash $0 SOURCE_DIR DIST_DIR VERSION}")
DIST=$(realpath -m "${2:?usage: bash $0 SOURCE_DIR DIST_DIR VERSION}")
VERSION=${3:?usage: bash $0 SOURCE_DIR DIST_DIR VERSION}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/voltara-release.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

# shellcheck source=../lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

# What the source tree is, as the release scripts see it (scripts/commit.sh):
# SRC_GIT yes in a git work tree, no in a source archive's tree; the commit's
# time and hash, "-" where there is none.
# shellcheck disable=SC2034 # SRC_COMMIT: for the tests that source this
read -r SRC_GIT SRC_TIME SRC_COMMIT < <(cd "$SRC" && source scripts/commit.sh &&
  echo "$git_tree ${commit_time:--} ${commit_hash:--}")

# The release folder is made from a commit; with changes not committed, or
# in a tree that knows no commit, there is none to test (release.sh
# refuses), so the test is skipped.
if [ "$SRC_GIT" = yes ] && [ -n "$(git -C "$SRC" status --porcelain)" ]; then
  echo "SKIP: $SRC has changes that are not committed; a release is made from a commit"
  exit 77
fi
if [ "$SRC_TIME" = - ]; then
  echo "SKIP: $SRC is neither a git work tree nor a source archive's tree; a release is made from a commit"
  exit 77
fi
[ -f "$DIST/SHA256SUMS" ] ||
  fail "no $DIST/SHA256SUMS: scripts/release.sh makes the release folder (the test command runs it)"

# What a release holds, in SHA256SUMS' order: the source archive only where
# git made it, from a work tree.
SOURCE_ARCHIVE=voltara-${VERSION}.tar.gz
DEB=voltara_${VERSION}_$(dpkg --print-architecture).deb
BUILT="voltara-${VERSION}-web.tar.gz
voltara-${VERSION}-windows.zip
$DEB"
# shellcheck disable=SC2034 # for the tests that source this
if [ "$SRC_GIT" = yes ]; then
  ARTEFACTS=$(printf '%s\n' "$BUILT" "$SOURCE_ARCHIVE" | LC_ALL=C sort)
else
  ARTEFACTS=$BUILT
fi

# without_git COMMAND...: COMMAND with git out of reach, as on a machine
# without it: the git on PATH fails as a missing program does, and GIT_DIR
# and GIT_CEILING_DIRECTORIES leave any other git no repository to find.
mkdir -p "$WORK/no-git-bin"
printf '#!/bin/sh\necho "git: not installed (hidden by the release test)" >&2\nexit 127\n' >"$WORK/no-git-bin/git"
chmod +x "$WORK/no-git-bin/git"
without_git() {
  env PATH="$WORK/no-git-bin:$PATH" GIT_DIR="$WORK/no-git" GIT_CEILING_DIRECTORIES="$WORK" "$@"
}

# unpack ARCHIVE DIR: every file in the archive under DIR, as a player or a
# host gets it (a package's control files under DIR/DEBIAN).
unpack() {
  mkdir -p "$2"
  case $1 in
    *.deb) dpkg-deb -R "$1" "$2" ;;
    *.zip) unzip -q "$1" -d "$2" ;;
    *.tar.gz) tar -xzf "$1" -C "$2" ;;
    *) fail "no way to unpack $1" ;;
  esac
}

# members ARCHIVE: the archive's members with their modes, owners, sizes and
# times, in the archive's order.
members() {
  case $1 in
    *.deb)
      ar tv "$1"
      dpkg-deb --ctrl-tarfile "$1" | tar -tv --full-time
      dpkg-deb --fsys-tarfile "$1" | tar -tv --full-time
      ;;
    *.zip) unzip -Z -l -T "$1" | tail -n +2 ;;
    *.tar.gz) tar -tvzf "$1" --full-time ;;
  esac
}
