#!/bin/bash
# Working folders that refuse new files (even to root, who passes over file
# modes: tv_refuse_new_files), each holding a tvfiles.txt of another kind:
# a plain old list, a link to a file elsewhere, another name of a file
# elsewhere (a hard link), none at all. One keygen for the scans to list.
set -euo pipefail
. ../../save_targets.sh
for row in plain symlink hardlink none; do
    d=$C/fx/refusing/$row
    mkdir -p "$d"
    case $row in
        plain) old "$d/tvfiles.txt" ;;
        symlink) ln -s ../../elsewhere/precious.txt "$d/tvfiles.txt" ;;
        hardlink) ln "$C/fx/elsewhere/linked.txt" "$d/tvfiles.txt" ;;
    esac
    tv_refuse_new_files "$d"
done
stat -c %i "$C/fx/refusing/plain/tvfiles.txt" >"$OUT/plain.inode"
bash ../../tree_state.sh "$C/fx" >"$OUT/before.txt"
