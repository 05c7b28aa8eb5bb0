#!/bin/bash
set -euo pipefail
# The items, byte for byte (the header is the checker's to judge); then
# the sequence line's count code against them, with both builds of the
# checker.
sed -n 2,8p "$C/work/tvfiles.txt" | cmp - expected-items.txt
exec bash ../../check_saved_list.sh "$C/work/tvfiles.txt"
