#!/bin/bash
# Run 1 (from 0, not 5) and the fallback day code (Lastdate 0, not today).
set -euo pipefail
bash ../../check_saved_list.sh "$OUT/scan.txt" --run 1 --days fallback
