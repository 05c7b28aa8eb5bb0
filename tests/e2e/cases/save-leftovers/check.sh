#!/bin/bash
# C:\work as before, less the two leftovers no program held, plus the list.
set -euo pipefail
sum=$(sha256sum <"$OUT/list.txt" | cut -c1-64)
{
    grep -v -e '^\./tvfiles\.txt\.0123abcd\.tmp ' -e '^\./tvfiles\.txt\.89abcdef\.tmp ' "$OUT/before.txt"
    echo "./tvfiles.txt file $sum"
} | LC_ALL=C sort >"$OUT/expected.txt"
bash ../../tree_state.sh "$C/work" | LC_ALL=C sort >"$OUT/after.txt"
diff -u "$OUT/expected.txt" "$OUT/after.txt" ||
    { echo "C:\\work after the save (+) is not as expected (-)" >&2; exit 1; }
