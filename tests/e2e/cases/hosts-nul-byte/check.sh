#!/bin/bash
set -euo pipefail
# The saved lines are the shown ones, blank and all, and the count code
# agrees with them.
[ "$(grep -c -x $'hosts 127.0.0.1  activate.adobe.com\r' "$C/work/tvfiles.txt")" = 2 ]
exec bash ../../check_saved_list.sh "$C/work/tvfiles.txt"
