#!/usr/bin/env bash
# voltara.exe imports only DLLs that every Windows has: the C++ runtime,
# winpthreads and libgcc are linked in, so a player needs nothing else.
# Usage: static_test.sh OBJDUMP voltara.exe
set -euo pipefail
objdump=$1 exe=$2
dlls=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p')
# shellcheck source=../lib.sh
source "$(dirname "$0")/../lib.sh"
[[ -n $dlls ]] || fail "no imports found in $exe"
foreign=()
while read -r dll; do
  case ${dll,,} in
    kernel32.dll | user32.dll | msvcrt.dll | advapi32.dll | ws2_32.dll | shell32.dll | ucrtbase.dll | api-ms-win-*.dll)
      note "$dll (part of Windows)"
      ;;
    *) foreign+=("$dll") ;;
  esac
done <<<"$dlls"
((${#foreign[@]} == 0)) || fail "$exe needs ${foreign[*]}, which Windows does not have"
