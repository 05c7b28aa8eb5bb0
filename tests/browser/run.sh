#!/bin/bash
# run.sh PAGE SCRATCH EXPECTED.json: check_page.mjs with the driver pinned in
# package-lock.json, installed (npm ci) into the build's browser folder when
# it is not there yet or the lock file changed (tv_browser_driver).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/common.sh"
driver=$(tv_browser_driver)
cp "$here/check_page.mjs" "$driver/"
exec node "$driver/check_page.mjs" "$@"
