#!/usr/bin/env bash
# The machines' review: every C++ file in the one format of .clang-format,
# and clang-tidy (the checks of .clang-tidy) clean over the game library and
# the terminal front end. Fails with the list of what is wrong.
#   bash scripts/check-code.sh BUILD_DIR
# BUILD_DIR: a configured native build, whose compile_commands.json says
# how each file is compiled.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: bash scripts/check-code.sh BUILD_DIR}

# sources PATTERN...: the source files that match (a * crosses folders, as
# in git's pathspecs): git's list in a work tree; in a source archive, with
# no git, every file there but the builds'.
source scripts/commit.sh
sources() {
  if [ "$git_tree" = yes ]; then
    git ls-files "$@"
  else
    local match=(-false) pattern
    for pattern in "$@"; do match+=(-o -path "./$pattern"); done
    find . \( -path ./build -o -path ./tests/web/node_modules \) -prune -o -type f \( "${match[@]}" \) -print |
      sed 's|^\./||' | LC_ALL=C sort
  fi
}

mapfile -t all < <(sources '*.cpp' '*.hpp')
unformatted=()
for f in "${all[@]}"; do
  clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || unformatted+=("$f")
done
if ((${#unformatted[@]})); then
  echo "Not formatted (clang-format -i FILE...):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
echo "format: ${#all[@]} files formatted"

mapfile -t tidy < <(sources 'src/console/*.cpp' 'src/campaign/*.cpp' 'src/flight/*.cpp' \
  'src/flow/*.cpp' 'src/terminal/*.cpp')
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! printf '%s\n' "${tidy[@]}" |
  xargs -P "$(nproc)" -n 4 clang-tidy --quiet -p "$build" >"$log" 2>&1; then
  grep -E -A3 '(warning|error):' "$log" >&2 || cat "$log" >&2
  echo "clang-tidy: findings above" >&2
  exit 1
fi
echo "clang-tidy: ${#tidy[@]} files clean"
