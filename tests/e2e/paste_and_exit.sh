#!/usr/bin/env bash
# A user's first session in a real X window: start vexa in a fresh folder holding the data files,
# put romanized text on the X clipboard, paste it with Ctrl+V, leave through the File menu
# (Alt+F, X), and check that the program ended and wrote its settings.
#
# usage: paste_and_exit.sh VEXA_BINARY DATA_DIR SCREENSHOT_PNG
set -euo pipefail

vexa=$1
data_dir=$2
screenshot=$3

# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"
e2e_require Xvfb xdpyinfo xwininfo xdotool xclip xwd xwdtopnm pnmpaste pnmtopng
e2e_start_x
e2e_start_vexa "$vexa" "$data_dir" run
folder="$work/run"

printf 'こんにちは annyeonghaseyo [Seoul] 日本\nkamsahamnida.\n' | xclip -selection clipboard -i
sleep 0.3
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers ctrl+v
sleep 2
kill -0 "$vexa_pid" 2>/dev/null || fail "vexa ended after the paste: $(cat "$folder/vexa.log")"

e2e_screenshot "$screenshot"

xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers alt+f
sleep 0.5
xdotool key --clearmodifiers x

for _ in $(seq 100); do
    kill -0 "$vexa_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$vexa_pid" 2>/dev/null && fail "vexa is still running after File > Exit"
wait "$vexa_pid" || fail "vexa exited with status $?"

ini="$folder/vexa.ini"
[ -f "$ini" ] || fail "vexa.ini was not written"
tr -d '\r' <"$ini" >"$work/ini.txt"
expected_keys=(WindowState Top Left Height Width EnglishOption LargeCaseOption OldCharacterOption
    FontSize KoreanFontName JapaneseFontName)
[ "$(head -n 1 "$work/ini.txt")" = "[Sorimun]" ] || fail "vexa.ini does not start with [Sorimun]"
mapfile -t written < <(tail -n +2 "$work/ini.txt" | cut -d= -f1)
[ "${written[*]}" = "${expected_keys[*]}" ] || fail "keys written: ${written[*]}"
grep -qx 'WindowState=0' "$work/ini.txt" || fail "WindowState is not 0"
grep -qx 'EnglishOption=-1' "$work/ini.txt" || fail "EnglishOption is not -1"
grep -qx 'KoreanFontName=標準ハングル' "$work/ini.txt" || fail "the Korean font is not 標準ハングル"
grep -qx 'JapaneseFontName=FixedSys' "$work/ini.txt" || fail "the Japanese font is not FixedSys"
echo "vexa started, pasted, and ended through File > Exit; vexa.ini holds:"
cat "$work/ini.txt"
