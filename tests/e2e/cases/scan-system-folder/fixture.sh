#!/bin/bash
# Tool markers in the system folder, its drivers folder and the 32-bit system
# folder of 64-bit Windows: a 32-bit program on 64-bit Windows must look at
# the real system folder, not the 32-bit stand-in the system redirects it to,
# and still find the marker in the 32-bit folder under that folder's name.
set -euo pipefail
: >"$C/windows/system32/drivers/royal.sys"
: >"$C/windows/system32/wpa.dll"
mkdir -p "$C/windows/syswow64"
: >"$C/windows/syswow64/wpa.dll"
