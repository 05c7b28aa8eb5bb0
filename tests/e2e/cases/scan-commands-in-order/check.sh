#!/bin/bash
# The list saved by the command given during the scan: the finished report
# when nothing stopped the scan, else the lines found before the stop, as
# they were, with no report's lines around them.
set -euo pipefail
if [ "$TV_CASE_ROW" = save-search ]; then
    exec bash ../../check_saved_list.sh "$C/work/tvfiles.txt"
fi
printf 'c:\\fx\\aaa early\\keygen.exe\r\n' | cmp - "$C/work/tvfiles.txt"
