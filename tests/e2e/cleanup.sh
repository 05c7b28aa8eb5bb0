#!/bin/bash
# cleanup.sh STATE_DIR: stops what setup.sh started there: the prefix's Wine
# processes and server, and the rig's Xvfb (tv_stop of scripts/harness.sh);
# a folder a case made refuse new files is an ordinary one again.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export TV_E2E_STATE=$1
. "$here/../../scripts/harness.sh" || exit 1
tv_stop
tv_accept_new_files
