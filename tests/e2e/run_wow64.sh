#!/bin/bash
# run_wow64.sh STATE EXE: runs a 32-bit Windows console program the way
# 64-bit Windows runs one (WOW64, where the system folder is redirected):
# under 32-bit Wine in a fresh 64-bit prefix of its own in STATE, stopped
# again afterwards. Passes the program's exit code on; 77 (skipped) where
# this host cannot run 32-bit code.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
state=$1 exe=$2
. "$here/../../scripts/common.sh"
if [ "$(tv_wine_arch)" != win32 ]; then
    echo "32-bit Wine cannot run on this host: skipped"
    exit 77
fi
[ -f "$exe" ] || { echo "$exe is not built" >&2; exit 1; }
rm -rf "$state"
mkdir -p "$state/home"
# A 64-bit prefix, booted by 64-bit Wine; no display.
export TV_E2E_STATE=$state TV_WINEARCH=win64 TV_WINE=/usr/lib/wine/wine64
. "$here/../../scripts/harness.sh"
unset DISPLAY
tv_boot_prefix || { tv_stop; exit 1; }
# The program itself under 32-bit Wine.
TV_WINE=/usr/lib/wine/wine tv_wine "$(tv_winpath "$exe")"
rc=$?
tv_stop
exit $rc
