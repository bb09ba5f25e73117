#!/usr/bin/env bash
# voltara.exe imports only DLLs that every Windows has: the C++ runtime,
# winpthreads and libgcc are linked in, so a player needs nothing else.
# Usage: static_test.sh OBJDUMP voltara.exe
set -euo pipefail
objdump=$1 exe=$2
dlls=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p')
[[ -n $dlls ]] || { echo "FAIL: no imports found in $exe" >&2; exit 1; }
status=0
while read -r dll; do
    case ${dll,,} in
    kernel32.dll | user32.dll | msvcrt.dll | advapi32.dll | ws2_32.dll | shell32.dll | ucrtbase.dll | api-ms-win-*.dll)
        echo "ok: $dll (part of Windows)" ;;
    *)
        echo "FAIL: $exe needs $dll, which Windows does not have" >&2
        status=1 ;;
    esac
done <<< "$dlls"
exit $status
