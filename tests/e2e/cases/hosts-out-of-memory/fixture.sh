#!/bin/bash
# A hosts file of zero bytes, one line: 5 GB, more than the 32-bit program
# can address (4 GB at most: it is large-address-aware); or 1.1 GB, which it
# could, but more than a string can hold on 32 bits (a gigabyte). A 64-bit
# build runs with 300 MB of data instead (memory-limit). The file is
# sparse: it takes no room on the disk.
set -euo pipefail
mkdir -p "$C/fx/tools"
: >"$C/fx/tools/keygen.exe"
case $TV_CASE_ROW in
    5g) size=5G ;;
    gigabyte-line) size=1100M ;;
esac
truncate -s "$size" "$C/windows/system32/drivers/etc/hosts"
