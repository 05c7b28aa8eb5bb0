#!/bin/bash
# Nothing under C:\fx changed: the old list is as it was, and no cut-off
# file is left in either folder.
set -euo pipefail
bash ../../tree_state.sh "$C/fx" >"$OUT/after.txt"
diff -u "$OUT/before.txt" "$OUT/after.txt" ||
    { echo "C:\\fx after the saves (+) is not as before (-)" >&2; exit 1; }
