#!/bin/bash
# An old tvfiles.txt that only its owner may read (mode 0600), beside a file
# of the same mode that the save must not touch; one keygen to list.
set -euo pipefail
mkdir -p "$C/fx/tools"
: >"$C/fx/tools/keygen.exe"
printf 'an old list\r\n' >"$C/work/tvfiles.txt"
chmod 600 "$C/work/tvfiles.txt"
