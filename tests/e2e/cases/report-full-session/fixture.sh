#!/bin/bash
set -euo pipefail
mkdir -p "$C/fx/Downloads" "$C/fx/drivers"
: >"$C/fx/Downloads/KEYGEN.EXE"
: >"$C/fx/drivers/royal.sys"
printf '127.0.0.1 activate.adobe.com\r\n' >>"$C/windows/system32/drivers/etc/hosts"
