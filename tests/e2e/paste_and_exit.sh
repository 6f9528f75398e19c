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

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in Xvfb xdpyinfo xdotool xclip xwd xwdtopnm pnmtopng; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done

work=$(mktemp -d)
display_number=$((90 + RANDOM % 400))
export DISPLAY=:$display_number
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

cp "$data_dir/hr.dat" "$data_dir/kw.dat" "$work/"
[ -f "$data_dir/vexa.hlp" ] && cp "$data_dir/vexa.hlp" "$work/"

Xvfb "$DISPLAY" -screen 0 1280x1024x24 -dpi 96 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done

(cd "$work" && exec "$vexa") >"$work/vexa.log" 2>&1 &
vexa_pid=$!
pids+=($vexa_pid)

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Sorimun$' | head -n 1) ||
    fail "the main window did not appear: $(cat "$work/vexa.log")"

printf 'こんにちは annyeonghaseyo [Seoul] 日本\nkamsahamnida.\n' | xclip -selection clipboard -i
sleep 0.3
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers ctrl+v
sleep 2
kill -0 "$vexa_pid" 2>/dev/null || fail "vexa ended after the paste: $(cat "$work/vexa.log")"

xwd -root -silent -display "$DISPLAY" | xwdtopnm 2>/dev/null | pnmtopng >"$screenshot"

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

ini="$work/vexa.ini"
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
