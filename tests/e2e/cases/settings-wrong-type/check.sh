#!/bin/bash
# The scan's run count: from the stored 5 when only the width was bad, from
# 0 when the run count itself was; 0 days since the last use (Lastdate read).
set -euo pipefail
case $TV_CASE_ROW in
    width) run=6 ;;
    numruns) run=1 ;;
esac
bash ../../check_saved_list.sh "$OUT/scan.txt" --run "$run" --days 0
