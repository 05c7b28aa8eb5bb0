#!/bin/bash
set -euo pipefail
# The saved lines are the shown ones, blank and all, and the count code
# agrees with them.
[ "$(grep -c -x $'hosts 127.0.0.1  activate.adobe.com\r' "$C/work/tvfiles.txt")" = 2 ]
native_build=$(cd "$TV_E2E_STATE/../../.." && pwd)
win_build=$(cd "$(dirname "$TV_APP")/../.." && pwd)
. ../../wine_env.sh
exec ../../../../tools/tvcheck/e2e_check.sh "$C/work/tvfiles.txt" \
    "$native_build/tools/tvcheck/tvcheck" "$win_build/tools/tvcheck/tvcheck.exe" "$TV_WINE"
