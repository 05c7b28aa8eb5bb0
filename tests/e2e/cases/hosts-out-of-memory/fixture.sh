#!/bin/bash
# A hosts file of 400 MB of zero bytes, one line, on a machine where the
# program may take 300 MB.
set -euo pipefail
mkdir -p "$C/fx/tools"
: >"$C/fx/tools/keygen.exe"
truncate -s 400M "$C/windows/system32/drivers/etc/hosts"
