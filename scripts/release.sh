#!/usr/bin/env bash
# Makes a release of the checked-out commit in build/dist/:
#   voltara_<version>_<arch>.deb      the Debian package (package.sh)
#   voltara-<version>-windows.zip     the Windows game (windows.sh)
#   voltara-<version>-web.tar.gz      the page, for any static web host
#   voltara-<version>.tar.gz          the commit's source (git archive)
#   SHA256SUMS                        their checksums, for `sha256sum -c`
# The same commit gives the same bytes from any clone, at any path and at
# any time (reproducible.sh: every time stamp is the commit's). It builds
# in the usual build folders and only rebuilds what has changed, so after
# the other scripts it mostly packs.
#
# In the unpacked source archive, where there is no git, it makes the same
# package, zip and page archive as from the commit's work tree, byte for
# byte; the source archive it cannot make there (there is no commit to
# archive: the archive is the one it came from), so it leaves it out.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/commit.sh

if [ "$git_tree" = yes ]; then
  # A release is one commit: a change that is not committed would be in the
  # builds and not in the source archive.
  if [ -n "$(git status --porcelain)" ]; then
    echo "release.sh: the work tree differs from the commit; commit or stash (git stash -u) first:" >&2
    git status --short >&2
    exit 1
  fi
elif [ -n "$commit_time" ]; then
  echo "release.sh: a source archive's tree, without git: the release of commit $commit_hash, without its source archive (that is the archive this tree came from)"
else
  echo "release.sh: neither a git work tree nor an unpacked source archive (packaging/commit is not filled in): no commit to make a release of" >&2
  exit 1
fi
source scripts/reproducible.sh

source scripts/version.sh
dist=build/dist
rm -rf "$dist"
mkdir -p "$dist"

bash scripts/package.sh
cp "build/package/voltara_${version}_$(dpkg --print-architecture).deb" "$dist/"

bash scripts/windows.sh
cp "build/windows/voltara-${version}-windows.zip" "$dist/"

# The page: whatever its build puts in build/web, and nothing an earlier
# build left there.
rm -rf build/web
bash scripts/web.sh build

# tar_gz ARCHIVE: a tar on standard input, compressed with no name and no
# time in the gzip header.
tar_gz() { gzip -9 -n >"$1"; }
# Sorted members, each with the commit's time, owned by root and with the
# modes that umask 022 gives, whatever the files had here.
tar -C build -c --format=gnu --sort=name --mtime="@$SOURCE_DATE_EPOCH" \
  --owner=0 --group=0 --numeric-owner --mode=u=rwX,go=rX \
  --transform="s|^web|voltara-${version}-web|" web |
  tar_gz "$dist/voltara-${version}-web.tar.gz"

# git archive stamps every member with the commit's time and fills in
# packaging/commit; its modes are fixed here, not left to the maintainer's
# git configuration.
if [ "$git_tree" = yes ]; then
  git -c tar.umask=0022 archive --format=tar --prefix="voltara-${version}/" HEAD |
    tar_gz "$dist/voltara-${version}.tar.gz"
fi

(cd "$dist" && sha256sum -- * >SHA256SUMS)

echo
echo "Release ${version} of commit ${commit_hash}, in ${dist}/:"
(cd "$dist" && stat -c '%10s  %n' -- *)
