# Sourced by the fixtures of the save cases, with $C set: `old FILE` writes
# an old list of 50 lines to FILE; and lays what those cases share, one
# keygen for the scans to list (C:\fx\tools) and the files a tvfiles.txt
# that is a link leads to (C:\fx\elsewhere: precious.txt, linked.txt).
old() { for i in $(seq 1 50); do printf 'an old line %d\r\n' "$i"; done >"$1"; }
mkdir -p "$C/fx/tools" "$C/fx/elsewhere"
: >"$C/fx/tools/keygen.exe"
printf 'not the list\r\n' >"$C/fx/elsewhere/precious.txt"
old "$C/fx/elsewhere/linked.txt"
