#!/bin/bash
# check_wine32.sh SYSINFO_EXE NO32: scripts/with-wine32.sh runs 32-bit Wine,
# the exit status of the command it runs comes through it, and nothing the
# command leaves running outlives it. SYSINFO_EXE is the product build's
# tvsysinfo.exe, run in the rig's 32-bit prefix (TV_E2E_STATE); 77 (skipped)
# where the rig runs the x86_64 build. The route is taken emulated on any
# host (route.sh, NO32 the native tvno32).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
sysinfo=$1
NO32=$2
. "$here/route.sh"
tv_skip_unless_rig32
[ -f "$sysinfo" ] || { echo "$sysinfo is not built" >&2; exit 1; }

# The command's exit status, whatever it is: a shell's, one that is not
# there (127), a Windows program's through the loader.
for status in 0 1 3 125 255; do
    "${ROUTE[@]}" sh -c "exit $status"
    got=$?
    [ "$got" -eq "$status" ] || fail "sh -c 'exit $status' gave exit status $got"
done
"${ROUTE[@]}" tvdoes-not-exist 2>/dev/null
got=$?
[ "$got" -eq 127 ] || fail "a command that is not there gave exit status $got, not 127"
"${ROUTE[@]}" "$here/run_exe.sh" cmd /c exit 5
got=$?
[ "$got" -eq 5 ] || fail "cmd /c exit 5 under Wine gave exit status $got"

# Emulated, nothing the command started outlives it.
out=$("${ROUTE[@]}" sh -c 'readlink /proc/self/ns/pid; sleep 1000 >/dev/null 2>&1 & exit 0')
if [ -n "$out" ] && ! tv_wait_gone "$out" 5; then
    fail "a process the command left running outlived it"
    for p in $(tv_in_ns "$out"); do kill -KILL "$p"; done
fi

# 32-bit Wine itself, and a 32-bit program in a 32-bit prefix.
version=$("${ROUTE[@]}" /usr/lib/wine/wine --version 2>&1)
case $version in wine-*) echo "32-bit loader: $version" ;; *) fail "/usr/lib/wine/wine --version printed: $version" ;; esac
got=$("${ROUTE[@]}" "$here/run_exe.sh" "$sysinfo" | tr -d '\r')
want=$(printf '%s\n' "pointer: 32 bits" "WOW64: no" 'system folder: C:\windows\system32' "WOW64 system folder: none")
if [ "$got" = "$want" ]; then
    echo "$got"
else
    fail "tvsysinfo.exe printed"$'\n'"$got"$'\n'"not"$'\n'"$want"
fi
echo "32-bit Wine here: $(tv_wine32)${FORCE[0]:+ (the route taken under tvno32)}"
exit $failed
