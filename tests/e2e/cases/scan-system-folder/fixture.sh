#!/bin/bash
# Tool markers in the system folder's drivers folder: a 32-bit program on
# 64-bit Windows must look at the real one, not the 32-bit stand-in the
# system redirects it to.
set -euo pipefail
: >"$C/windows/system32/drivers/royal.sys"
: >"$C/windows/system32/wpa.dll"
