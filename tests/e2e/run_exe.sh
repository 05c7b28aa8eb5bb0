#!/bin/bash
# run_exe.sh EXE [ARG...]: runs a Windows console program in the rig's prefix
# (TV_E2E_STATE) and passes its exit code on.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
: "${TV_E2E_STATE:?}"
. "$here/wine_env.sh"
tv_wine "$@"
