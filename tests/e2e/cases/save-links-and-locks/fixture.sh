#!/bin/bash
# A working folder for each row of the table (steps, check.sh) holding that
# row's tvfiles.txt, and the files elsewhere that its links lead to; one
# keygen for the scans to list. What lies under C:\fx is noted for check.sh.
set -euo pipefail
. ../../save_targets.sh
for row in old-list symlink hardlink read-only hidden locked folder; do
    d=$C/fx/save/$row
    mkdir -p "$d"
    case $row in
        symlink) ln -s ../../elsewhere/precious.txt "$d/tvfiles.txt" ;;
        hardlink) ln "$C/fx/elsewhere/linked.txt" "$d/tvfiles.txt" ;;
        folder) mkdir "$d/tvfiles.txt" && old "$d/tvfiles.txt/inside.txt" ;;
        *) old "$d/tvfiles.txt" ;;
    esac
done
bash ../../tree_state.sh "$C/fx" >"$OUT/before.txt"
