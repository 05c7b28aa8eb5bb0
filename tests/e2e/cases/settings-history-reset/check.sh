#!/bin/bash
# After the reset: run 1, and the first use ever (fallback day code). After
# "abc": run 1 again, and 0 days since the close before.
set -euo pipefail
decode=$CASE/../report-decode/decode.py
python3 "$decode" "$OUT/after-reset.txt" --run 1 --days fallback >/dev/null
python3 "$decode" "$OUT/after-abc.txt" --run 1 --days 0 >/dev/null
