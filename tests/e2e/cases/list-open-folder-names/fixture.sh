#!/bin/bash
# One find in C:\fx, named as the row says, and a stand-in for Explorer in
# the Windows folder, which writes down what it was started with
# (C:\fx\explorer.log).
set -euo pipefail
case $TV_CASE_ROW in
    comma) name='a,b keygen.exe' ;;
    line-feed) name=$'nl\nkeygen.exe' ;;
    trailing-blank) name='keygen.exe ' ;;
    cyrillic) name='Ключ keygen.exe' ;;
    quote) name='i",\\server\share\ keygen.exe' ;;
    gone) name=keygen.exe ;;
esac
: >"$C/fx/$name"
cp "$(dirname "$TV_DRIVER")/../planted/tvexplorer.exe" "$C/windows/explorer.exe"
