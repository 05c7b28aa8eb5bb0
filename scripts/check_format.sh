#!/usr/bin/env bash
# check_format.sh: every C++ file git tracks is laid out as .clang-format
# says, by the clang-format scripts/setup.sh installs (Debian 12's, 14: other
# versions lay some constructs out otherwise). Names each file that differs
# and exits 1; `clang-format -i FILE` lays one out.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check_format: no clang-format (scripts/setup.sh installs it)" >&2; exit 1; }
bad=0
while IFS= read -r -d '' f; do
    if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then
        echo "check_format: $f is not laid out as .clang-format says (clang-format -i $f)" >&2
        bad=1
    fi
done < <(git ls-files -z -- '*.cpp' '*.h')
[ $bad -eq 0 ] && echo "check_format: every C++ file is laid out as .clang-format says"
exit $bad
