#!/bin/bash
# The saved files themselves, apart from the driver's reading of the list:
# the first is empty; the finished reports have their form and codes (one
# run: runs 1 and 2, the same count table); the last is the walk's two lines
# with CR LF each and nothing more.
set -euo pipefail
check=../../check_saved_list.sh
[ ! -s "$OUT/empty.txt" ] || { echo "the save before any scan is not empty" >&2; exit 1; }
bash $check "$OUT/full.txt" --items 6 --run 1 --days fallback
bash $check "$OUT/shorter.txt" --items 4 --run 2 --days 0 --same-count-table "$OUT/full.txt"
printf 'c:\\fx\\one\\crack_\xc9.txt\r\nc:\\fx\\one\\keygen.exe\r\n' | cmp - "$C/work/tvfiles.txt"
