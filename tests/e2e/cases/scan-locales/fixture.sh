#!/bin/bash
# The same tree in every code page: names whose bytes in one of the
# double-byte code pages hold a trail byte in "A" to "Z" or a trail byte
# "\" that would forge a rule's separator, a character outside the basic
# plane, and names with characters written as their forms beside trail
# bytes that are the same bytes. The hosts file is written in the run's code page.
set -euo pipefail
f=$C/fx
mk() { mkdir -p "$(dirname "$f/$1")"; : > "$f/$1"; }
# listed in every code page
mk "ダウンロード/KEYGEN.EXE"           # 932: trail byte "E"
mk "電腦/KEYGEN.EXE"                   # 936: "X"; 932: "I"
mk "下載/KEYGEN.EXE"                   # 950: "U"
mk "갂/KEYGEN.EXE"                     # 949: "A"
mk "ツール/遊戲Crack.exe"              # 950: "\" and "C"
mk "KeyGen/機能reference/html/keygen.html"   # 932: a forged exemption ending
mk "機能Paint Shop Pro/Presets/crack.exe"     # 932: a forged folder pair
mk "成功Paint Shop Pro/Presets/crack.exe"     # 950
mk "誠Paint Shop Pro/Presets/crack.exe"       # 936
mk "Emoji😀/KEYGEN.EXE"                # outside the basic plane
mk 'forms/ソ\keygen.exe'               # 932: trail byte "\", then a real one
mk "forms/ポ|keygen.exe"               # 932: trail byte "|", then a real one
mk "forms/?ก keygen.exe"               # a real "?", then one the code page lacks
# listed in none
mk "x/機能crypt.dll"                   # 932: a forged "\crypt.dll"
mk "x/成功crypt.dll"                   # 950
mk "x/誠crypt.dll"                     # 936
mk "x/ガMS.exe"                        # 932: trail byte "K" is no "kms"
codec=$(awk -v n="$TV_CASE_VARIANT" '$1 == n { print $3 }' ../../locales)
python3 - "$codec" "$C/windows/system32/drivers/etc/hosts" <<'PY'
import sys
codec, path = sys.argv[1:]
text = open("hosts.txt", encoding="utf-8").read().replace("\n", "\r\n")
open(path, "wb").write(text.encode(codec, "replace"))
PY
