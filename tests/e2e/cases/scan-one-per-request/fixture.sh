#!/bin/bash
# A quick scan of one find; the storm's scan takes several seconds.
set -euo pipefail
if [ "$TV_CASE_ROW" = storm ]; then exec bash ../../slow_drive.sh; fi
mkdir -p "$C/fx/tools"
: >"$C/fx/tools/keygen.exe"
