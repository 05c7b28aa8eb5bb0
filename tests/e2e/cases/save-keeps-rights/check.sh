#!/bin/bash
# The list is saved whole. What is kept of the old file's mode is shown:
# Windows keeps the old file's access control list in ReplaceFileW; Wine 8's
# ReplaceFileW moves the new file into place and keeps none of the old one's
# rights, so there the new file has the mode a new file gets.
set -euo pipefail
cmp "$OUT/list.txt" "$C/work/tvfiles.txt"
echo "save-keeps-rights: tvfiles.txt mode 600 before the save, $(stat -c %a "$C/work/tvfiles.txt") after it (under $("$TV_WINE" --version))"
