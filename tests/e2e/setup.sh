#!/bin/bash
# setup.sh STATE_DIR [EXE...]: the rig of the end-to-end tests, with the
# harness (scripts/harness.sh): a fresh state folder STATE_DIR, Xvfb on a
# free display (TV_E2E_SCREEN: its size), a fresh prefix booted there (at the
# display scale TV_E2E_DPI, when set) with one persistent Wine server;
# what it started is recorded so cleanup.sh can stop exactly that. Each EXE
# given is checked to be built and runnable in the prefix.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export TV_E2E_STATE=$1
shift
. "$here/../../scripts/harness.sh"
# PE machine of a Windows program: 14c for i386, 8664 for x86-64.
pe_machine() {
    local off
    off=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
    od -An -tx2 -j$((off + 4)) -N2 "$1" | tr -d ' '
}
for exe in "$@"; do
    [ -f "$exe" ] || { echo "$exe is not built" >&2; exit 1; }
    case $TV_WINEARCH:$(pe_machine "$exe") in
        win32:014c | win64:8664) ;;
        *) echo "$exe does not run in a $TV_WINEARCH prefix: take it from the $TV_WIN_BUILD cross build" >&2
           exit 1 ;;
    esac
done
# Start afresh, but never empty a folder that is not a state folder of ours.
if [ -d "$TV_E2E_STATE" ] && [ -n "$(ls -A "$TV_E2E_STATE")" ] && [ ! -f "$TV_E2E_STATE/.tv-e2e-state" ]; then
    echo "$TV_E2E_STATE is not empty and not an end-to-end state folder" >&2
    exit 1
fi
tv_stop
tv_accept_new_files
rm -rf "$TV_E2E_STATE"
mkdir -p "$TV_E2E_STATE/home" "$TV_E2E_STATE/out"
touch "$TV_E2E_STATE/.tv-e2e-state"

screen=${TV_E2E_SCREEN:-1025x769x24}
tv_start_display 70 "$screen"
echo "display $DISPLAY ($screen), prefix $WINEPREFIX ($WINEARCH)"
tv_boot_prefix
# A rig at another display scale (TV_E2E_DPI, pixels per inch): set before
# any program of the cases starts.
if [ -n "${TV_E2E_DPI:-}" ]; then
    tv_display_scale "$TV_E2E_DPI"
    echo "display scale $TV_E2E_DPI DPI"
fi
# One server for the whole run: it stays up between cases until cleanup.
tv_persistent_server
tv_without_window_manager
hosts=$TV_C/windows/system32/drivers/etc/hosts
if [ -f "$hosts" ]; then cp -p "$hosts" "$TV_E2E_STATE/hosts.orig"; fi
# Explorer too: a case may put a stand-in in its place.
cp -p "$TV_C/windows/explorer.exe" "$TV_E2E_STATE/explorer.orig"
mkdir -p "$TV_C/work"
echo "prefix ready"
