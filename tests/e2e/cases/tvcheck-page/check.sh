#!/bin/bash
# The auditor's page and sheet of an inbox of lists the program saved, lists
# forged from them and names that look alike: both builds of tvcheck write
# the same page and sheet, byte for byte but the time; then the page of the
# same inbox with names no Windows name can be (native tvcheck) in a real
# browser (tests/browser/check_page.mjs), its screenshots kept in $OUT.
set -euo pipefail
exec bash ../../tvcheck_page.sh
