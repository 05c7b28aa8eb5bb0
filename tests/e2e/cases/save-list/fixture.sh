#!/bin/bash
# Two folders of listed files (one name with a byte above 127 in the ANSI
# code page), and an old, longer tvfiles.txt that the first save replaces.
set -euo pipefail
mkdir -p "$C/fx/one" "$C/fx/two"
: >"$C/fx/one/keygen.exe"
: >"$C/fx/one/CRACK_É.TXT"
: >"$C/fx/two/crack.exe"
: >"$C/fx/two/kms.txt.exe"
printf '127.0.0.1 activate.adobe.com\r\n' >"$C/windows/system32/drivers/etc/hosts"
for i in $(seq 1 200); do printf 'an old line of an earlier save %d\r\n' "$i"; done >"$C/work/tvfiles.txt"
