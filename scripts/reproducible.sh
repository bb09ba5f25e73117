# shellcheck shell=bash
# Sourced, from the top of the source tree, by the scripts that make what a
# player downloads (package.sh, windows.sh, release.sh): every time stamp they
# write is the commit's, so that one commit gives the same bytes on any
# machine, at any path and at any time, from a git work tree or from the
# source archive alike.
#
# SOURCE_DATE_EPOCH is the common convention for that time (CPack, gzip,
# tar and the compilers read it): the commit's time, as commit.sh finds it.
# A value already in the environment is kept. A tree that is neither a git
# work tree nor a source archive (a copy of a work tree without its .git)
# has no commit: the top CMakeLists.txt's time stands in.
source scripts/commit.sh
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=${commit_time:-$(stat -c %Y CMakeLists.txt)}
fi
export SOURCE_DATE_EPOCH
# Zip stores local times, sorting follows the locale and new files' modes
# follow the umask: all three the same on every machine.
export TZ=UTC LC_ALL=C
umask 022
