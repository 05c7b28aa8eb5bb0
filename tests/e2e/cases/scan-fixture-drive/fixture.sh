#!/bin/bash
# Files and folders that show every name rule, exemption and walk rule.
set -euo pipefail
f=$C/fx
mk() { mkdir -p "$(dirname "$f/$1")"; : > "$f/$1"; }
# media exemptions
mk "Music/crack.mp3"
mk "Music/crack.mp3.exe"
mk "Music/Crack Song.WMV"
mk "tools/crack-keygen.jpg"
mk "tools/keygen.wm"
mk "tools/keygen.wmx.txt"
# exempt endings and the paint shop pro pair
mk "Reference/PHP/crackf.html"
mk "Reference/HTML/keygen.html"
mk "Reference/HTML/crackf.html"
mk "Image - Special Effects/Cracked Tiles.ffx"
mk "Program Files/Paint Shop Pro/Presets/crack.txt"
mk "Program Files/Paint Shop Pro/Presets/keygen.txt"
# the kms pair and markers
mk "Downloads/kms.txt"
mk "Downloads/kms.txt.exe"
mk "Downloads/KEYGEN.EXE"
mk "kms.exe.config"
mk "drivers/royal.sys"
mk "bin/crack"
mk "bin/WinDivert64.sys"
mk "bin/Windows Loader.exe"
mk "bin/notes.txt"
# a folder whose name holds a marker; the same hidden; hidden and system files
mk "Crack Tools/readme.txt"
mk "Hidden Crack/readme.txt"
mk "Hidden Plain/keygen.exe"
mk "System Plain/keygen.exe"
mk "windows/keys.ini"
mk "windows/removewat.exe"
mk "windows/plain.txt"
mk "crack/nothing.dat"
# names that change under lower-casing and trimming: bytes of 128 and above stay
mk "names/CRACK_É.TXT"
mk "names/ keygen lead.txt"
mk "names/keygen trail.txt "
# folder links: back to its own folder and to the one above are not entered;
# a link elsewhere is followed
mk "loop/crack-loop.txt"
ln -s . "$f/loop/self"
ln -s .. "$f/loop/up"
mk "target/keygen-target.txt"
ln -s ../target "$f/loop/elsewhere"
