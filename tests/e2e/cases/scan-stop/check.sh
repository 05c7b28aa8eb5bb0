#!/bin/bash
# The scan after the stopped one: run 5, and the day of last use still the
# one stored (12, long ago), not today.
set -euo pipefail
exec bash ../../check_saved_list.sh "$C/work/tvfiles.txt" --run 5 --days fallback
