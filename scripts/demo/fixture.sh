#!/bin/bash
# A few sample findings for the demonstration on a fresh, otherwise clean
# drive C:. $C is the prefix's drive C:.
set -euo pipefail
mkdir -p "$C/demo/Downloads/Office Tools" "$C/demo/Music" "$C/demo/Tools/KMSpico"
: >"$C/demo/Downloads/Office Tools/KeyGen.exe"
: >"$C/demo/Downloads/Office Tools/readme.txt"
: >"$C/demo/Music/crack.mp3"
: >"$C/demo/Tools/KMSpico/setup.exe"
printf '127.0.0.1 localhost\r\n127.0.0.1 activate.adobe.com\r\n' \
    >"$C/windows/system32/drivers/etc/hosts"
