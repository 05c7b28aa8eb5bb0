#!/bin/bash
# Run 1 (from 0, not 5) and the fallback day code (Lastdate 0, not today).
set -euo pipefail
python3 "$CASE/../report-decode/decode.py" "$OUT/scan.txt" --run 1 --days fallback >/dev/null
