#!/bin/bash
# run_exe.sh EXE [ARG...]: runs a Windows console program in the rig's prefix
# (TV_E2E_STATE), in the locale TV_WINE_LOCALE when it is set, and passes its
# exit code on.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
: "${TV_E2E_STATE:?}"
. "$here/../../scripts/harness.sh" || exit 1
tv_use_locale "${TV_WINE_LOCALE:-}" || exit 1
tv_wine "$@"
