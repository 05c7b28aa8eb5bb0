#!/bin/bash
# After the reset: run 1, and the first use ever (fallback day code). After
# "abc": run 1 again, and 0 days since the close before.
set -euo pipefail
bash ../../check_saved_list.sh "$OUT/after-reset.txt" --run 1 --days fallback
bash ../../check_saved_list.sh "$OUT/after-abc.txt" --run 1 --days 0
