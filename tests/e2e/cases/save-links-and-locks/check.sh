#!/bin/bash
# Each row's tvfiles.txt after its save: "new" is the list as the program
# showed it (the steps dumped it to ROW.txt) in a file of its own, "old" is
# as it was. Nothing else under C:\fx changed: not the file a link led to,
# not the other name of a hard-linked file, and no file was left behind.
set -euo pipefail
declare -A after=([old-list]=new [symlink]=new [hardlink]=new
                  [read-only]=old [hidden]=old [locked]=old [folder]=old)
cp "$OUT/before.txt" "$OUT/expected.txt"
for row in "${!after[@]}"; do
    [ "${after[$row]}" = new ] || continue
    sum=$(sha256sum <"$OUT/$row.txt" | cut -c1-64)
    sed -i "s|^\./save/$row/tvfiles\.txt .*|./save/$row/tvfiles.txt file $sum|" "$OUT/expected.txt"
done
bash ../../tree_state.sh "$C/fx" >"$OUT/after.txt"
diff -u "$OUT/expected.txt" "$OUT/after.txt" ||
    { echo "C:\\fx after the saves (+) is not as expected (-)" >&2; exit 1; }
