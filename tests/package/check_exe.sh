#!/usr/bin/env bash
# Checks the shipped Tarvolen.exe: a 32-bit GUI program that needs nothing but
# Windows' own DLLs, with its version information and manifest.
set -euo pipefail
exe=$1
fail() { echo "check_exe: $*" >&2; exit 1; }

headers=$(i686-w64-mingw32-objdump -p "$exe")
grep -q 'file format pei-i386' <<<"$headers" || fail "not a PE32 i386 image"
grep -Eq '^Subsystem\s+0+2\b' <<<"$headers" || fail "not a GUI-subsystem program"

# Only DLLs that every Windows 7 and later system has.
allowed='^(ADVAPI32|GDI32|KERNEL32|USER32|msvcrt|COMCTL32|SHELL32)\.dll$'
dlls=$(sed -n 's/^\s*DLL Name: //p' <<<"$headers")
[ -n "$dlls" ] || fail "no imports found"
while read -r dll; do
    [[ $dll =~ $allowed ]] || fail "imports $dll"
done <<<"$dlls"

# Version information and the manifest are UTF-16 and UTF-8 text in the resources.
text=$(strings -a -el "$exe")
for want in 'ProductName' 'Tarvolen' 'FileVersion' 'ProductVersion' '2.5.1.1'; do
    grep -qx -- "$want" <<<"$text" || fail "version information lacks \"$want\""
done
manifest=$(strings -a "$exe")
grep -q 'requestedExecutionLevel level="asInvoker"' <<<"$manifest" || fail "manifest does not run it asInvoker"
for id in 35138b9a-5d96-4fbd-8e2d-a2440225f93a 4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38 \
          1f676c76-80e1-4239-95bb-83d0f6d0da78 8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a; do
    grep -q "$id" <<<"$manifest" || fail "manifest lacks supportedOS $id"
done
echo "check_exe: $exe is a PE32 GUI program importing $(echo $dlls | tr ' ' ',')"
