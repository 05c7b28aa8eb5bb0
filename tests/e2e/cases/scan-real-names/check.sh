#!/bin/bash
set -euo pipefail
# The header and the items, byte for byte; then the sequence line's count
# code against them, with both builds of the checker.
head -n 8 "$C/work/tvfiles.txt" | cmp - expected-head.txt
native_build=$(cd "$TV_E2E_STATE/../../.." && pwd)
win_build=$(cd "$(dirname "$TV_APP")/../.." && pwd)
. ../../wine_env.sh
exec ../../../../tools/tvcheck/e2e_check.sh "$C/work/tvfiles.txt" \
    "$native_build/tools/tvcheck/tvcheck" "$win_build/tools/tvcheck/tvcheck.exe" "$TV_WINE"
