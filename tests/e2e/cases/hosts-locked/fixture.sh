#!/bin/bash
set -euo pipefail
mkdir -p "$C/fx/tools"
: >"$C/fx/tools/crack.exe"
printf '127.0.0.1 activate.adobe.com\r\n' >"$C/windows/system32/drivers/etc/hosts"
