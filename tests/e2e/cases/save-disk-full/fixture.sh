#!/bin/bash
# tvfiles.txt is a link to a device on which every write fails for lack of
# room.
set -euo pipefail
mkdir -p "$C/fx/tools"
: >"$C/fx/tools/keygen.exe"
ln -s /dev/full "$C/work/tvfiles.txt"
