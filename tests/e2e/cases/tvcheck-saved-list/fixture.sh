#!/bin/bash
set -euo pipefail
mkdir -p "$C/fx/Downloads" "$C/fx/Tools/KMSpico"
: >"$C/fx/Downloads/KeyGen.exe"
: >"$C/fx/Tools/KMSpico/setup.exe"
printf '127.0.0.1 activate.adobe.com\r\n' >"$C/windows/system32/drivers/etc/hosts"
