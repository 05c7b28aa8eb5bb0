#!/bin/bash
# A hosts file of 5 GB of zero bytes, one line: more than the 32-bit program
# can address (4 GB at most: it is large-address-aware). A 64-bit build runs
# with 300 MB of data instead (memory-limit). The file is sparse: it takes no
# room on the disk.
set -euo pipefail
mkdir -p "$C/fx/tools"
: >"$C/fx/tools/keygen.exe"
truncate -s 5G "$C/windows/system32/drivers/etc/hosts"
