#!/bin/bash
# Runs 5, 6, 7 from the stored history; one run of the program, so one
# count table.
set -euo pipefail
check=../../check_saved_list.sh
bash $check "$OUT/scan1.txt" --items 3 --run 5 --days fallback
bash $check "$OUT/scan2.txt" --items 3 --run 6 --days 0 --same-count-table "$OUT/scan1.txt"
bash $check "$OUT/scan3.txt" --items 3 --run 7 --days 0 --same-count-table "$OUT/scan1.txt"
