#!/bin/bash
# check_wine32.sh SYSINFO_EXE: scripts/with-wine32.sh runs 32-bit Wine, and
# the exit status of the command it runs comes through it. SYSINFO_EXE is the
# product build's tvsysinfo.exe, run in the rig's 32-bit prefix
# (TV_E2E_STATE); 77 (skipped) where the rig runs the x86_64 build.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
sysinfo=$1
. "$here/../../scripts/common.sh"
: "${TV_E2E_STATE:?}"
if ! grep -qx '#arch=win32' "$TV_E2E_STATE/prefix/system.reg" 2>/dev/null; then
    echo "the rig's prefix is not a 32-bit one (it runs the x86_64 build): skipped"
    exit 77
fi
[ -f "$sysinfo" ] || { echo "$sysinfo is not built" >&2; exit 1; }
w32=$TV_ROOT/scripts/with-wine32.sh
failed=0
fail() { echo "with-wine32.sh: $*" >&2; failed=1; }

# The command's exit status, whatever it is: a shell's, one that is not
# there (127), a Windows program's through the loader.
for status in 0 1 3 125 255; do
    "$w32" sh -c "exit $status"
    got=$?
    [ "$got" -eq "$status" ] || fail "sh -c 'exit $status' gave exit status $got"
done
"$w32" tvdoes-not-exist 2>/dev/null
got=$?
[ "$got" -eq 127 ] || fail "a command that is not there gave exit status $got, not 127"
"$w32" "$here/run_exe.sh" cmd /c exit 5
got=$?
[ "$got" -eq 5 ] || fail "cmd /c exit 5 under Wine gave exit status $got"

# Where it runs Wine emulated, nothing the command started outlives it.
if [ "$(tv_wine32)" != native ]; then
    marker=$((RANDOM * 32768 + RANDOM + 100000))
    "$w32" sh -c "sleep $marker & exit 0"
    if pgrep -x -f "sleep $marker" >/dev/null; then
        fail "a process the command left running outlived it"
        pkill -x -f "sleep $marker"
    fi
fi

# 32-bit Wine itself, and a 32-bit program in a 32-bit prefix.
version=$("$w32" /usr/lib/wine/wine --version 2>&1)
case $version in wine-*) echo "32-bit loader: $version" ;; *) fail "/usr/lib/wine/wine --version printed: $version" ;; esac
got=$("$w32" "$here/run_exe.sh" "$sysinfo" | tr -d '\r')
want=$(printf '%s\n' "pointer: 32 bits" "WOW64: no" 'system folder: C:\windows\system32' "WOW64 system folder: none")
if [ "$got" = "$want" ]; then
    echo "$got"
else
    fail "tvsysinfo.exe printed"$'\n'"$got"$'\n'"not"$'\n'"$want"
fi
echo "32-bit Wine here: $(tv_wine32)"
exit $failed
