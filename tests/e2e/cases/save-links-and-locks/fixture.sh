#!/bin/bash
# A working folder for each row of the table (steps, check.sh) holding that
# row's tvfiles.txt, and the files elsewhere that its links lead to; one
# keygen for the scans to list. What lies under C:\fx is noted for check.sh.
set -euo pipefail
old() { for i in $(seq 1 50); do printf 'an old line %d\r\n' "$i"; done >"$1"; }
mkdir -p "$C/fx/tools" "$C/fx/elsewhere"
: >"$C/fx/tools/keygen.exe"
printf 'not the list\r\n' >"$C/fx/elsewhere/precious.txt"
old "$C/fx/elsewhere/linked.txt"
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
