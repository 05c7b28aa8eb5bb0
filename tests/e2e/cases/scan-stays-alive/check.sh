#!/bin/bash
set -euo pipefail
# The list saved by the command that came during the scan is the finished
# report, and its count code agrees with its lines.
native_build=$(cd "$TV_E2E_STATE/../../.." && pwd)
win_build=$(cd "$(dirname "$TV_APP")/../.." && pwd)
. ../../wine_env.sh
exec ../../../../tools/tvcheck/e2e_check.sh "$C/work/tvfiles.txt" \
    "$native_build/tools/tvcheck/tvcheck" "$win_build/tools/tvcheck/tvcheck.exe" "$TV_WINE"
