#!/bin/bash
# Items: two files and one hosts line, listed twice (two rules match it).
# Runs 1, 2, 3. Days: the first scan ever measures from day 0 (fallback), the
# others 0. The count table holds within a run of the program.
set -euo pipefail
check=../../check_saved_list.sh
bash $check "$OUT/run1-scan1.txt" --items 4 --run 1 --days fallback
bash $check "$OUT/run1-scan2.txt" --items 4 --run 2 --days 0 --same-count-table "$OUT/run1-scan1.txt"
bash $check "$OUT/run2-scan1.txt" --items 4 --run 3 --days 0
# The file the program left behind is the last list, and decodes the same.
cmp "$C/work/tvfiles.txt" "$OUT/run2-scan1.txt"
bash $check "$C/work/tvfiles.txt" --items 4 --run 3 --days 0
