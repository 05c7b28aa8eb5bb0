#!/bin/bash
set -euo pipefail
bash ../../slow_drive.sh --copies 2
printf '127.0.0.1 activate.adobe.com\r\n' >"$C/windows/system32/drivers/etc/hosts"
