# shellcheck shell=bash
# Sourced from the top of the source tree: which commit this tree is.
#   git_tree     yes in a git work tree of this very folder, no elsewhere (a
#                source archive unpacked, or no git installed)
#   commit_time  the commit's time in seconds since 1970, empty if unknown
#   commit_hash  its hash, empty if unknown
# A source archive has no git, but git archive filled in packaging/commit
# with both (export-subst, in .gitattributes); in a git work tree the file
# holds its unfilled placeholder, and git tells. Where the file is filled
# in it wins, so that a tree from an archive keeps its commit's time even if
# someone commits it to a repository of their own. The file, not the times
# of the files: an unpacking may keep those or not.
git_tree=no
if command -v git >/dev/null && git_top=$(git rev-parse --show-toplevel 2>/dev/null) && [ "$git_top" -ef . ]; then
  git_tree=yes
fi
commit_time='' commit_hash=''
read -r commit_time commit_hash _ <packaging/commit || true
if ! [[ $commit_time =~ ^[0-9]+$ && $commit_hash =~ ^[0-9a-f]{40,64}$ ]]; then
  commit_time='' commit_hash=''
  if [ "$git_tree" = yes ]; then
    read -r commit_time commit_hash < <(git log -1 --format='%ct %H')
  fi
fi
