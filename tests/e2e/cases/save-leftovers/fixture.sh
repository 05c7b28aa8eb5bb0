#!/bin/bash
# Beside where tvfiles.txt is saved (C:\work), what earlier saves that never
# got to their end left behind, and what merely looks like it: files named
# as a save names its new file (removed), one of them held open by another
# program (a save under way in another copy: kept), and names that differ by
# a letter's case, a digit too few, another list's name, a folder, links
# of such a name (to a file outside the folder and to one beside it, to
# the folder itself) and a second name of another file (all kept, and so is
# what they lead to). One keygen for the scan to list.
set -euo pipefail
w=$C/work
mkdir -p "$C/fx/tools" "$C/fx/elsewhere"
: >"$C/fx/tools/keygen.exe"
part() { printf 'Tarvolen 2.5 - Additional Security Risks - These are not necessarily bad\r\nc:\\fx\\' >"$1"; }
part "$w/tvfiles.txt.0123abcd.tmp"
part "$w/tvfiles.txt.89abcdef.tmp"
part "$w/tvfiles.txt.deadbeef.tmp"
part "$w/tvfiles.txt.0123ABCD.tmp"
part "$w/tvfiles.txt.0123abc.tmp"
part "$w/other.txt.0123abcd.tmp"
part "$w/tvfiles.txt.fedcba98.tmp.bak"
mkdir "$w/tvfiles.txt.76543210.tmp"
part "$w/tvfiles.txt.76543210.tmp/inside.txt"
printf 'not the list\r\n' >"$C/fx/elsewhere/precious.txt"
ln -s ../fx/elsewhere/precious.txt "$w/tvfiles.txt.00000000.tmp"
printf 'beside the list\r\n' >"$w/notes.txt"
ln -s notes.txt "$w/tvfiles.txt.11111111.tmp"
ln -s . "$w/tvfiles.txt.22222222.tmp"
printf 'a second name\r\n' >"$C/fx/elsewhere/shared.txt"
ln "$C/fx/elsewhere/shared.txt" "$w/tvfiles.txt.33333333.tmp"
bash ../../tree_state.sh "$C/work" >"$OUT/before.txt"
bash ../../tree_state.sh "$C/fx/elsewhere" >"$OUT/targets-before.txt"
