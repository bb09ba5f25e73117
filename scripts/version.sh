# shellcheck shell=bash
# Sourced from the top of the source tree: `version` is the game's version,
# read from the one place that holds it, project() in the top CMakeLists.txt.
version=$(sed -n 's/^project(voltara VERSION \([^ )]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || {
  echo "$0: no version in project() of CMakeLists.txt" >&2
  exit 1
}
