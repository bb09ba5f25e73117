# shellcheck shell=bash
# Sourced, from the top of the source tree, by the scripts that make what a
# player downloads (package.sh, windows.sh, release.sh): every time stamp they
# write is the commit's, so that one commit gives the same bytes on any
# machine, at any path and at any time.
#
# SOURCE_DATE_EPOCH is the common convention for that time (CPack, gzip,
# tar and the compilers read it): the commit's time in a git checkout. A
# source archive has no git, but its files carry the commit's time (git
# archive stamps them so), so the top CMakeLists.txt's time stands in. A
# value already in the environment is kept.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  if [ -e .git ] && command -v git >/dev/null; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
  else
    SOURCE_DATE_EPOCH=$(stat -c %Y CMakeLists.txt)
  fi
fi
export SOURCE_DATE_EPOCH
# Zip stores local times, sorting follows the locale and new files' modes
# follow the umask: all three the same on every machine.
export TZ=UTC LC_ALL=C
umask 022
