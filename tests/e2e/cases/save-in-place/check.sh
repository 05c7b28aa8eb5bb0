#!/bin/bash
# The plain tvfiles.txt holds the list as the program showed it, in the same
# file (its inode), written in place; nothing else under C:\fx changed.
set -euo pipefail
plain=$C/fx/refusing/plain/tvfiles.txt
[ "$(stat -c %i "$plain")" = "$(cat "$OUT/plain.inode")" ] ||
    { echo "the plain tvfiles.txt was replaced, not written in place" >&2; exit 1; }
sum=$(sha256sum <"$OUT/plain.txt" | cut -c1-64)
sed "s|^\./refusing/plain/tvfiles\.txt .*|./refusing/plain/tvfiles.txt file $sum|" "$OUT/before.txt" >"$OUT/expected.txt"
bash ../../tree_state.sh "$C/fx" >"$OUT/after.txt"
diff -u "$OUT/expected.txt" "$OUT/after.txt" ||
    { echo "C:\\fx after the saves (+) is not as expected (-)" >&2; exit 1; }
bash ../../check_saved_list.sh "$plain"
