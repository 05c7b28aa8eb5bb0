#!/bin/bash
set -euo pipefail
# The header and the items, byte for byte; then the sequence line's count
# code against them, with both builds of the checker.
head -n 8 "$C/work/tvfiles.txt" | cmp - expected-head.txt
exec bash ../../check_saved_list.sh "$C/work/tvfiles.txt"
