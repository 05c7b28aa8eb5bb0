#!/bin/bash
# Items: two files and one hosts line, listed twice (two rules match it).
# Runs 1, 2, 3. Days: the first scan ever measures from day 0 (fallback), the
# others 0. The count table holds within a run of the program.
set -euo pipefail
decode=$CASE/../report-decode/decode.py
t=$(python3 "$decode" "$OUT/run1-scan1.txt" --items 4 --run 1 --days fallback)
python3 "$decode" "$OUT/run1-scan2.txt" --items 4 --run 2 --days 0 --count-table "$t" >/dev/null
python3 "$decode" "$OUT/run2-scan1.txt" --items 4 --run 3 --days 0 >/dev/null
# The file the program left behind is the last list, and decodes the same.
cmp "$C/work/tvfiles.txt" "$OUT/run2-scan1.txt"
python3 "$decode" "$C/work/tvfiles.txt" --items 4 --run 3 --days 0 >/dev/null
