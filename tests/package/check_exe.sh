#!/usr/bin/env bash
# check_exe.sh EXE gui|console VERSION
# Checks a shipped exe: a 32-bit program of that kind that needs nothing but
# Windows' own DLLs, with its version information and manifest, narrowing
# the DLL search at start, and with the hardening the build gives it.
set -euo pipefail
exe=$1 kind=$2 version=$3
name=$(basename "$exe")
fail() { echo "check_exe: $name: $*" >&2; exit 1; }

headers=$(i686-w64-mingw32-objdump -p "$exe")
grep -q 'file format pei-i386' <<<"$headers" || fail "not a PE32 i386 image"
case $kind in
    gui) subsystem=2 ;;
    console) subsystem=3 ;;
    *) fail "kind is gui or console, not $kind" ;;
esac
grep -Eq "^Subsystem\s+0+$subsystem\b" <<<"$headers" || fail "not a $kind-subsystem program"

# Only DLLs that every Windows 7 and later system has.
allowed='^(ADVAPI32|GDI32|KERNEL32|USER32|msvcrt|COMCTL32|SHELL32)\.dll$'
dlls=$(sed -n 's/^\s*DLL Name: //p' <<<"$headers")
[ -n "$dlls" ] || fail "no imports found"
while read -r dll; do
    [[ $dll =~ $allowed ]] || fail "imports $dll"
done <<<"$dlls"

# Version information and the manifest are UTF-16 and UTF-8 text in the
# resources; both carry the version of the build (the window's caption shows
# its first two numbers, read from this version information by the
# end-to-end case main-window).
text=$(strings -a -el "$exe")
for want in 'ProductName' 'Tarvolen' 'FileVersion' 'ProductVersion' "$version" 'OriginalFilename' "$name"; do
    grep -qx -- "$want" <<<"$text" || fail "version information lacks \"$want\""
done
manifest=$(strings -a "$exe")
grep -q 'requestedExecutionLevel level="asInvoker"' <<<"$manifest" || fail "manifest does not run it asInvoker"
grep -q "assemblyIdentity type=\"win32\" name=\"Tarvolen\" version=\"$version\"" <<<"$manifest" ||
    fail "manifest does not name version $version"
for id in 35138b9a-5d96-4fbd-8e2d-a2440225f93a 4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38 \
          1f676c76-80e1-4239-95bb-83d0f6d0da78 8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a; do
    grep -q "$id" <<<"$manifest" || fail "manifest lacks supportedOS $id"
done

# The window scales itself at every display scale (Tarvolen.exe only).
if [ "$kind" = gui ]; then
    grep -q '<dpiAwareness[^>]*>PerMonitorV2, PerMonitor</dpiAwareness>' <<<"$manifest" &&
        grep -q '<dpiAware[^>]*>true/pm</dpiAware>' <<<"$manifest" ||
        fail "manifest does not declare per-monitor DPI awareness"
fi

# DLLs loaded by name come from the system folder only (looked up by name,
# since Windows 7 without its loader update lacks the call).
grep -qx 'SetDefaultDllDirectories' <<<"$manifest" || fail "does not narrow the DLL search"

# Hardening: ASLR, DEP, Terminal Services aware, and no structured
# exception handler. The last holds only while no code installs one: on
# i686 a handler goes in by writing the head of the thread's handler chain,
# %fs:0 (C++ exceptions unwind by DWARF tables in this toolchain).
for flag in DYNAMIC_BASE NX_COMPAT TERMINAL_SERVICE_AWARE NO_SEH; do
    grep -Eq "^\s+$flag\s*$" <<<"$headers" || fail "DllCharacteristics lack $flag"
done
# Addresses above 2 GB: 4 GB of address space on 64-bit Windows, not 2.
grep -Eq '^\s+large address aware\s*$' <<<"$headers" || fail "not large-address-aware"
code=$(i686-w64-mingw32-objdump -d --no-show-raw-insn "$exe")
if grep -E '%fs:(0x0|0)\b' <<<"$code" | grep -v '%fs:0x0[0-9a-f]' | head -3 | grep .; then
    fail "code touches %fs:0, the thread's exception handler chain, so NO_SEH does not hold"
fi

# The stack protector: the program's own failure path is linked only when
# canaries call it; the toolchain's runtime would draw its guard through the
# cryptographic API, loading DLLs by name before WinMain.
grep -q '\$0xc0000409,' <<<"$code" || fail "no stack protector failure path: no canaries"
grep -q 'CryptAcquireContext' <<<"$headers" && fail "links the toolchain's stack protector runtime (CryptAcquireContext)"
echo "check_exe: $name is a PE32 $kind program importing $(echo $dlls | tr ' ' ','); hardened: ASLR, DEP, TS-aware, no SEH, stack protector; large-address-aware"
