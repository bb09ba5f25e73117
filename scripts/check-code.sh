#!/usr/bin/env bash
# The machines' review: every C++ file in the one format of .clang-format;
# clang-tidy (the checks of .clang-tidy) clean over the game library and the
# three front ends; every shell file clean under shellcheck (warnings and
# worse, .shellcheckrc) and in the one format shfmt gives it with
# .editorconfig's habits; the page's scripts and stylesheet clean under
# ESLint, prettier and stylelint. Fails with the list of what is wrong.
#   bash scripts/check-code.sh BUILD_DIR
# BUILD_DIR: a configured native build, whose compile_commands.json says
# how each file of the library and the terminal is compiled. The page's and
# the Windows console's files are compiled by emscripten and mingw-w64,
# whose flags come from those compilers themselves (Debian: emscripten,
# g++-mingw-w64-x86-64-posix); `bash scripts/deps.sh test` installs them
# and the tools.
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
    find . \( -path ./build -o -path ./node_modules \) -prune -o -type f \( "${match[@]}" \) -print |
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

# Shell: shellcheck's warnings, then shfmt's format (shfmt reads
# .editorconfig only when given no options of its own).
mapfile -t shell < <(sources '*.sh' '.ci/run')
if ! shellcheck -S warning "${shell[@]}" >&2; then
  echo "shellcheck: findings above" >&2
  exit 1
fi
echo "shellcheck: ${#shell[@]} files clean"
listed=$(shfmt -l "${shell[@]}") || {
  echo "shfmt: cannot read the files above (Debian: shfmt)" >&2
  exit 1
}
mapfile -t unformatted < <(printf '%s' "$listed" | sed '/^$/d')
if ((${#unformatted[@]})); then
  echo "Not formatted (shfmt -w FILE...):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
echo "shfmt: ${#shell[@]} files formatted"

# The page: its scripts, the tests' and the benchmark's under ESLint
# (eslint.config.js), its stylesheet under stylelint (.stylelintrc.json),
# both in prettier's one format (.prettierrc.json), each tool at the
# version package-lock.json pins (bash scripts/deps.sh test installs them).
for tool in eslint prettier stylelint; do
  [ -x "node_modules/.bin/$tool" ] || {
    echo "check-code.sh: no $tool in node_modules (bash scripts/deps.sh test)" >&2
    exit 1
  }
done
mapfile -t scripts < <(sources 'src/web/*.js' 'src/web/*.mjs' 'tests/web/*.js' 'tests/web/*.mjs' 'bench/*.mjs' 'eslint.config.js')
if ! node_modules/.bin/eslint --max-warnings 0 "${scripts[@]}" >&2; then
  echo "eslint: findings above" >&2
  exit 1
fi
echo "eslint: ${#scripts[@]} files clean"
mapfile -t styles < <(sources 'src/web/*.css')
if ! node_modules/.bin/prettier --check --log-level warn "${scripts[@]}" "${styles[@]}" >&2; then
  echo "Not formatted (node_modules/.bin/prettier --write FILE...): the files above" >&2
  exit 1
fi
echo "prettier: $((${#scripts[@]} + ${#styles[@]})) files formatted"
if ! node_modules/.bin/stylelint "${styles[@]}" >&2; then
  echo "stylelint: findings above" >&2
  exit 1
fi
echo "stylelint: ${#styles[@]} files clean"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# tidy WHAT DATABASE HEADERS FILE...: clang-tidy over the files, four at a
# time, each compiled as the compilation database in the folder DATABASE
# says (a build's compile_commands.json, or a compile_flags.txt with one
# flag a line for every file), checking the headers that HEADERS matches as
# well (empty: those that .clang-tidy names); fails with the findings.
tidy() {
  local what=$1 database=$2 headers=(${3:+"--header-filter=$3"}) log=$scratch/$1.log
  shift 3
  if ! printf '%s\n' "$@" |
    xargs -P "$(nproc)" -n 4 clang-tidy --quiet -p "$database" "${headers[@]}" >"$log" 2>&1; then
    grep -E -A3 '(warning|error):' "$log" >&2 || cat "$log" >&2
    echo "clang-tidy ($what): findings above" >&2
    exit 1
  fi
  echo "clang-tidy ($what): $# files clean"
}

# flags_in NAME FLAG...: a folder whose compile_flags.txt holds the flags.
flags_in() {
  mkdir -p "$scratch/$1"
  printf '%s\n' "${@:2}" >"$scratch/$1/compile_flags.txt"
  echo "$scratch/$1"
}

# The library and the terminal, as the native build compiles them.
mapfile -t files < <(sources 'src/console/*.cpp' 'src/campaign/*.cpp' 'src/flight/*.cpp' \
  'src/flow/*.cpp' 'src/terminal/*.cpp')
tidy "library and terminal" "$build" "" "${files[@]}"

# The front ends of the other platforms, each with its compiler's flags as
# that compiler itself gives them (Debian: emscripten and
# g++-mingw-w64-x86-64-posix), and its own headers checked too.
source scripts/version.sh
common=(-std=c++20 -fexceptions "-I$PWD/src" "-DVOLTARA_VERSION=\"$version\"")

# The page: the flags emscripten passes to its clang.
source scripts/emscripten-env.sh
em_flags=$(em++ --cflags) || {
  echo "check-code.sh: em++ gives no flags (Debian: emscripten)" >&2
  exit 1
}
read -ra em_flags <<<"$em_flags"
mapfile -t files < <(sources 'src/web/*.cpp')
tidy page "$(flags_in web "${common[@]}" "${em_flags[@]}")" 'src/web/' "${files[@]}"

# Windows: mingw-w64's C++ headers and the Windows headers, in the order
# its g++ searches them; clang's own built-in headers stand in for gcc's
# (include, include-fixed), which only gcc understands.
mingw=x86_64-w64-mingw32-g++-posix
mingw_dirs=$("$mingw" -std=c++20 -E -x c++ -v - </dev/null 2>&1 >/dev/null |
  sed -n '/^#include <...> search starts here:/,/^End of search list/s/^ //p') || {
  echo "check-code.sh: no $mingw (Debian: g++-mingw-w64-x86-64-posix)" >&2
  exit 1
}
windows_flags=(--target=x86_64-w64-mingw32 -nostdinc++ -D__USE_MINGW_ANSI_STDIO=1)
while read -r dir; do
  [[ $dir =~ /gcc/.*/include(-fixed)?$ ]] || windows_flags+=("-isystem$dir")
done <<<"$mingw_dirs"
mapfile -t files < <(sources 'src/windows/*.cpp')
tidy Windows "$(flags_in windows "${common[@]}" "${windows_flags[@]}")" 'src/windows/' "${files[@]}"
