#!/bin/bash
# check_saved_list.sh FILE: for a case's check.sh. The list the program saved
# checks as consistent (its count code agrees with its lines) with both
# builds of tvcheck, which print the same facts. Needs the rig's environment
# (TV_E2E_STATE inside the native build, TV_APP inside the cross build).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
native_build=$(cd "$TV_E2E_STATE/../../.." && pwd)
win_build=$(cd "$(dirname "$TV_APP")/../.." && pwd)
. "$here/../../scripts/harness.sh"
exec "$here/../../tools/tvcheck/e2e_check.sh" "$1" \
    "$native_build/tools/tvcheck/tvcheck" "$win_build/tools/tvcheck/tvcheck.exe" "$TV_WINE"
