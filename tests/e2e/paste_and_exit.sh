#!/usr/bin/env bash
# A user's first session in a real X window: start vexa in a fresh folder holding the data files,
# put romanized text on the X clipboard, paste it with Ctrl+V, leave through the File menu
# (Alt+F, X), and check that the program ended and wrote its settings.
#
# usage: paste_and_exit.sh VEXA_BINARY DATA_DIR SCREENSHOT_PNG
set -euo pipefail
source "$(dirname "$0")/lib.sh"

vexa=$1
data_dir=$2
screenshot=$3

require_tools Xvfb xdpyinfo xdotool xclip xwd xwdtopnm pnmtopng
work=$(mktemp -d)
remove_at_exit "$work"
cp "$data_dir/hr.dat" "$data_dir/kw.dat" "$work/"
[ -f "$data_dir/vexa.hlp" ] && cp "$data_dir/vexa.hlp" "$work/"

start_xvfb "$work/xvfb.log"
(cd "$work" && exec "$vexa") >"$work/vexa.log" 2>&1 &
vexa_pid=$!
watch_pid $vexa_pid
window=$(wait_for_main_window "$work/vexa.log")

paste_text "$window" $'こんにちは annyeonghaseyo [Seoul] 日本\nkamsahamnida.\n'
kill -0 "$vexa_pid" 2>/dev/null || fail "vexa ended after the paste: $(cat "$work/vexa.log")"
take_screenshot "$screenshot"

exit_through_file_menu "$window" "$vexa_pid"
check_fresh_settings "$work/vexa.ini"
echo "vexa started, pasted, and ended through File > Exit; vexa.ini holds:"
tr -d '\r' <"$work/vexa.ini"
