#!/bin/bash
set -euo pipefail
decode=$CASE/../report-decode/decode.py
t=$(python3 "$decode" "$OUT/scan1.txt" --items 3 --run 5 --days fallback)
python3 "$decode" "$OUT/scan2.txt" --items 3 --run 6 --days 0 --count-table "$t" >/dev/null
python3 "$decode" "$OUT/scan3.txt" --items 3 --run 7 --days 0 --count-table "$t" >/dev/null
