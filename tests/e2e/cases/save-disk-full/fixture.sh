#!/bin/bash
# A disk with room for 20,000 more bytes in any file (disk-room): enough for
# what the driver prints, not for a list of these 400 keygens (about 30,000
# bytes). A working folder with an old list (written here, before the limit)
# and one without. What lies under C:\fx is noted for check.sh.
set -euo pipefail
mkdir -p "$C/fx/tools" "$C/fx/save/old-list" "$C/fx/save/no-list"
for i in $(seq 1000 1399); do : >"$C/fx/tools/keygen-$i-for-a-list-longer-than-the-room-left.exe"; done
for i in $(seq 1 200); do printf 'an old line of an earlier save %d\r\n' "$i"; done >"$C/fx/save/old-list/tvfiles.txt"
bash ../../tree_state.sh "$C/fx" >"$OUT/before.txt"
