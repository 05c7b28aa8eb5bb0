#!/bin/bash
# run_exe.sh EXE [ARG...]: runs a Windows console program in the rig's prefix
# (TV_E2E_STATE), in the locale TV_WINE_LOCALE when it is set, and passes its
# exit code on.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
: "${TV_E2E_STATE:?}"
. "$here/wine_env.sh"
if [ -n "${TV_WINE_LOCALE:-}" ]; then
    tv_locale "$TV_WINE_LOCALE" || { echo "cannot make the locale $TV_WINE_LOCALE" >&2; exit 1; }
fi
tv_wine "$@"
