#!/bin/bash
# The scan after midnight counts the day that has begun: 1 day since the
# last use, run 4.
set -euo pipefail
exec bash ../../check_saved_list.sh "$C/work/tvfiles.txt" --run 4 --days 1
