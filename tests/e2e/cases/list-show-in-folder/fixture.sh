#!/bin/bash
# A list of five lines: the header, a keygen, a hosts line, the sequence line
# and the end line.
set -euo pipefail
mkdir -p "$C/fx/tools"
: >"$C/fx/tools/keygen.exe"
printf '127.0.0.1 adobeereg.com\r\n' >"$C/windows/system32/drivers/etc/hosts"
