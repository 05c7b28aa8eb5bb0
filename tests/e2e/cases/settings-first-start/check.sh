#!/bin/bash
# "Lastdate" after the close is today's day number by the host's own
# calendar: days since 31 December 2000.
set -euo pipefail
got=$(tv_reg_query Lastdate)
want=$(python3 -c 'import datetime; print((datetime.date.today() - datetime.date(2000, 12, 31)).days)')
[ "$got" = "REG_SZ $want" ] || { echo "Lastdate is \"$got\", expected REG_SZ $want (today)" >&2; exit 1; }
