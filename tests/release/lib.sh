# Helpers for the release tests, run as
#   bash script.sh SOURCE_DIR DIST_DIR VERSION
# SOURCE_DIR is the git work tree; DIST_DIR the release folder that
# scripts/release.sh made from it (build/dist: the test command makes it
# from its own builds before the tests run); VERSION the project's version.

set -euo pipefail
SRC=$(realpath "${1:?usage: bash $0 SOURCE_DIR DIST_DIR VERSION}")
DIST=$(realpath -m "${2:?usage: bash $0 SOURCE_DIR DIST_DIR VERSION}")
VERSION=${3:?usage: bash $0 SOURCE_DIR DIST_DIR VERSION}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/voltara-release.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
note() { echo "ok: $*"; }

# What a release holds, in SHA256SUMS' order.
ARTEFACTS="voltara-${VERSION}-web.tar.gz
voltara-${VERSION}-windows.zip
voltara-${VERSION}.tar.gz
voltara_${VERSION}_$(dpkg --print-architecture).deb"

# The release folder is made from a commit; with changes not committed
# there is none to test (release.sh refuses), so the test is skipped.
if [ -n "$(git -C "$SRC" status --porcelain)" ]; then
  echo "SKIP: $SRC has changes that are not committed; a release is made from a commit"
  exit 77
fi
[ -f "$DIST/SHA256SUMS" ] ||
  fail "no $DIST/SHA256SUMS: scripts/release.sh makes the release folder (the test command runs it)"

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
