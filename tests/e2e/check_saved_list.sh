#!/bin/bash
# check_saved_list.sh FILE [EXPECTED...]: for a case's check.sh. FILE, a list
# the program saved (or the list as dump-list wrote it), checks as a
# consistent finished report (its form, and a count code that agrees with
# its lines) with both builds of tvcheck, which print the same facts. Then
# the numbers of its sequence line, as tvcheck --json reads them, are the
# ones EXPECTED:
#   --items N                 N item lines
#   --run N | fallback        the run code's number, or the fallback code
#   --days N | fallback       the day code's days, or the fallback code
#   --same-count-table FILE2  its count code is from the table FILE2's is
# Needs the rig's environment (TV_E2E_STATE inside the native build, TV_APP
# inside the cross build).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
native_build=$(cd "$TV_E2E_STATE/../../.." && pwd)
win_build=$(cd "$(dirname "$TV_APP")/../.." && pwd)
. "$here/../../scripts/harness.sh"
native=$native_build/tools/tvcheck/tvcheck
"$here/../../tools/tvcheck/e2e_check.sh" "$1" "$native" "$win_build/tools/tvcheck/tvcheck.exe" "$TV_WINE"
[ $# -gt 1 ] || exit 0
exec python3 - "$native" "$@" <<'PY'
import json, subprocess, sys

native, path, args = sys.argv[1], sys.argv[2], sys.argv[3:]

def facts(f):
    return json.loads(subprocess.run([native, "--json", "--", f], stdout=subprocess.PIPE, check=False).stdout)

def number(field):
    """The number a field of the sequence line stands for, or "fallback"."""
    return "fallback" if field["kind"] == "fallback" else str(field["value"])

got = facts(path)
bad = []
if len(args) % 2:
    sys.exit("check_saved_list.sh: %s needs a value" % args[-1])
for option, want in zip(args[::2], args[1::2]):
    if option == "--items":
        if got["item_lines"] != int(want):
            bad.append("%d item lines, expected %s" % (got["item_lines"], want))
    elif option == "--run":
        if number(got["run_count"]) != want:
            bad.append("run code %s gives %s, expected %s" % (got["run_count"]["code"], number(got["run_count"]), want))
    elif option == "--days":
        if number(got["days_since_use"]) != want:
            bad.append("day code %s gives %s days, expected %s" % (got["days_since_use"]["code"],
                                                                   number(got["days_since_use"]), want))
    elif option == "--same-count-table":
        other = facts(want)["count_table"]
        if got["count_table"] is None or got["count_table"] != other:
            bad.append("count code %s is from table %s, %s's from table %s" % (got["item_count"]["code"],
                                                                             got["count_table"], want, other))
    else:
        sys.exit("check_saved_list.sh: unknown option " + option)
for b in bad:
    print("%s: %s" % (path, b), file=sys.stderr)
sys.exit(1 if bad else 0)
PY
