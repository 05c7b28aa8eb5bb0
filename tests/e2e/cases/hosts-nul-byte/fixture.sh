#!/bin/bash
# A hosts line with a NUL byte between the address and the host name.
set -euo pipefail
printf '127.0.0.1\0 activate.adobe.com\r\n127.0.0.1 localhost\r\n' >"$C/windows/system32/drivers/etc/hosts"
