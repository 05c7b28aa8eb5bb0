#!/bin/bash
set -euo pipefail
mkdir -p "$C/fx/Downloads" "$C/fx/Tools/KMSpico" "$C/fx/déjà vu" "$C/work/pc-0002" "$C/work/pc-0003"
: >"$C/fx/Downloads/KeyGen.exe"
: >"$C/fx/Tools/KMSpico/setup.exe"
: >"$C/fx/déjà vu/crack.txt"
printf '127.0.0.1 activate.adobe.com\r\n0.0.0.0 adobeereg.com\r\n' >"$C/windows/system32/drivers/etc/hosts"
