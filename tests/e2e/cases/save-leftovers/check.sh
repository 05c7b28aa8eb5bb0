#!/bin/bash
# C:\work as before, less the two leftovers no program held, plus the list;
# what the links lead to outside it, untouched.
set -euo pipefail
sum=$(sha256sum <"$OUT/list.txt" | cut -c1-64)
{
    grep -v -e '^\./tvfiles\.txt\.0123abcd\.tmp ' -e '^\./tvfiles\.txt\.89abcdef\.tmp ' "$OUT/before.txt"
    echo "./tvfiles.txt file $sum"
} | LC_ALL=C sort >"$OUT/expected.txt"
bash ../../tree_state.sh "$C/work" | LC_ALL=C sort >"$OUT/after.txt"
diff -u "$OUT/expected.txt" "$OUT/after.txt" ||
    { echo "C:\\work after the save (+) is not as expected (-)" >&2; exit 1; }
bash ../../tree_state.sh "$C/fx/elsewhere" >"$OUT/targets-after.txt"
diff -u "$OUT/targets-before.txt" "$OUT/targets-after.txt" ||
    { echo "what the leftovers' names lead to (+) changed from before the save (-)" >&2; exit 1; }
