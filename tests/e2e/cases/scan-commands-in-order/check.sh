#!/bin/bash
set -euo pipefail
# The list saved by the command given during the scan is the finished report.
exec bash ../../check_saved_list.sh "$C/work/tvfiles.txt"
