#!/bin/bash
# Names outside the ANSI code page, a look-alike pair and paths past MAX_PATH,
# each with a keygen in it.
set -euo pipefail
f=$C/fx
mk() { mkdir -p "$(dirname "$f/$1")"; : > "$f/$1"; }
mk "Snow☃/keygen.exe"
mk "Жfolder/keygen.exe"
mk "Bāck/keygen.exe"
mk "Back/keygen.exe"
mk "names/keygen ☃.exe"
# about 300 and about 1,000 characters from C:\ to the end of the name
deep() {  # deep NAME LENGTH
    local path=$1
    while [ ${#path} -lt $(($2 - 40)) ]; do path+=/$(printf 'level%03d%.0s' ${#path})abcdefghijklmnopqrstuvwxyz; done
    mk "$path/keygen.exe"
}
deep deep300 300
deep deep1000 1000
