#!/bin/bash
# A hosts file with live, commented and excluded entries, CR LF and LF line
# ends, and a last line without one; one file for the walk before it.
set -euo pipefail
mkdir -p "$C/fx/tools"
: >"$C/fx/tools/keygen.exe"
printf '%s\r\n' \
    '# Copyright (c) 1993-2009 Microsoft Corp.' \
    '127.0.0.1       localhost' \
    '127.0.0.1 activate.adobe.com' \
    '#127.0.0.1 ereg.adobe.com' \
    '127.0.0.1 practivate.adobe.com # keep the trial' \
    >"$C/windows/system32/drivers/etc/hosts"
printf '%s\n' \
    '0.0.0.0 get.adobe.com' \
    '127.0.0.1 helpx.adobe.com' \
    '127.0.0.1 HL2RCV.ADOBE.COM' \
    '127.0.0.1 adobeereg.com' \
    '127.0.0.1 ocsp.digicert.com' \
    '127.0.0.1 a1294.w20.akamai.net' \
    '192.150.18.108 lmlicenses.wip4.adobe.com' \
    '' \
    >>"$C/windows/system32/drivers/etc/hosts"
printf '127.0.0.1 www.akamai.com' >>"$C/windows/system32/drivers/etc/hosts"
