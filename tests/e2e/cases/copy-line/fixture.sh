#!/bin/bash
# One file under Japanese and Cyrillic folder names: in code page 932 the
# Cyrillic capitals' second bytes are "A" to "Z", which must not be taken
# for letters.
set -euo pipefail
mkdir -p "$C/fx/ダウンロード/Загрузки"
: > "$C/fx/ダウンロード/Загрузки/KEYGEN.EXE"
