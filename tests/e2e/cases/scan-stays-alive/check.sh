#!/bin/bash
set -euo pipefail
# The list saved by the command that came during the scan is the finished
# report, and its count code agrees with its lines.
exec bash ../../check_saved_list.sh "$C/work/tvfiles.txt"
