#!/bin/bash
# The saved list's sequence line says run 6, the 5 stored and this one, and
# 0 days since the last use.
set -euo pipefail
exec bash ../../check_saved_list.sh "$C/work/tvfiles.txt" --run 6 --days 0
