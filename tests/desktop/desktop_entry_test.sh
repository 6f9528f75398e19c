#!/usr/bin/env bash
# The desktop entry passes desktop-file-validate with no error or warning (hints are allowed: the
# entry is listed under Education and Office on purpose).
#
# usage: desktop_entry_test.sh DESKTOP_FILE
set -euo pipefail
output=$(desktop-file-validate "$1" 2>&1) || {
    echo "FAIL: desktop-file-validate: $output" >&2
    exit 1
}
[ -n "$output" ] && echo "$output"
if grep -Eq ': (error|warning):' <<<"$output"; then
    echo "FAIL: the desktop entry has errors or warnings" >&2
    exit 1
fi
echo "desktop-file-validate accepts $(basename "$1")"
