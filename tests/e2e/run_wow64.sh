#!/bin/bash
# run_wow64.sh STATE EXE [SYSINFO_EXE]: runs a 32-bit Windows console program
# the way 64-bit Windows runs one (WOW64, where the system folder is
# redirected): under 32-bit Wine in a fresh 64-bit prefix of its own in
# STATE, stopped again afterwards. Passes the program's exit code on; 77
# (skipped) where 32-bit Wine does not run (on a kernel that runs no 32-bit
# code, outside scripts/with-wine32.sh). SYSINFO_EXE, when given, is the
# 32-bit tvsysinfo.exe: run first, it must tell a 32-bit process under WOW64.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
state=$1 exe=$2 sysinfo=${3:-}
. "$here/../../scripts/common.sh"
if [ "$(tv_wine32)" = no ]; then
    echo "32-bit Wine does not run here outside scripts/with-wine32.sh: skipped"
    exit 77
fi
for f in "$exe" $sysinfo; do [ -f "$f" ] || { echo "$f is not built" >&2; exit 1; }; done
rm -rf "$state"
mkdir -p "$state/home"
# A 64-bit prefix, booted by 64-bit Wine; no display.
export TV_E2E_STATE=$state TV_WINEARCH=win64 TV_WINE=/usr/lib/wine/wine64
. "$here/../../scripts/harness.sh" || exit 1
unset DISPLAY
tv_boot_prefix || { tv_stop; exit 1; }
# The programs themselves under 32-bit Wine.
if [ -n "$sysinfo" ]; then
    got=$(TV_WINE=/usr/lib/wine/wine tv_wine "$(tv_winpath "$sysinfo")" | tr -d '\r')
    want=$(printf '%s\n' "pointer: 32 bits" "WOW64: yes" 'system folder: C:\windows\system32' \
        'WOW64 system folder: C:\windows\syswow64')
    if [ "$got" != "$want" ]; then
        printf 'tvsysinfo.exe in the 64-bit prefix printed\n%s\nnot\n%s\n' "$got" "$want" >&2
        tv_stop
        exit 1
    fi
    echo "$got"
fi
TV_WINE=/usr/lib/wine/wine tv_wine "$(tv_winpath "$exe")"
rc=$?
tv_stop
exit $rc
