# shellcheck shell=bash
# Shared set-up of the real-window tests: a private X server on a display number of its own, a
# fresh working folder holding the data files, the viewer started in it, and clean-up on exit.
# Source it, then call e2e_start_x and e2e_start_vexa.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

e2e_require() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "$tool is not installed"
    done
}

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# Starts Xvfb at 96 dpi on a random free-looking display (others run Xvfb at the same time);
# exports DISPLAY.
e2e_start_x() {
    local display_number
    for _ in $(seq 20); do
        display_number=$((100 + RANDOM % 800))
        [ -e "/tmp/.X11-unix/X$display_number" ] || [ -e "/tmp/.X$display_number-lock" ] || break
    done
    export DISPLAY=:$display_number
    Xvfb "$DISPLAY" -screen 0 1280x1024x24 -dpi 96 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    pids+=("$!")
    for _ in $(seq 50); do
        xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "Xvfb did not start on $DISPLAY: $(cat "$work/xvfb.log")"
}

# e2e_start_vexa VEXA DATA_DIR FOLDER [ENV=VALUE...]: copies the data files and the help page
# into FOLDER under the working folder, starts the viewer there with the given environment, and
# sets vexa_pid and window (the main window's id).
e2e_start_vexa() {
    local vexa=$1 data_dir=$2 folder="$work/$3"
    shift 3
    mkdir -p "$folder"
    cp "$data_dir/hr.dat" "$data_dir/kw.dat" "$folder/"
    if [ -f "$data_dir/vexa.hlp" ]; then cp "$data_dir/vexa.hlp" "$folder/"; fi
    (cd "$folder" && exec env "$@" "$vexa") >"$folder/vexa.log" 2>&1 &
    vexa_pid=$!
    pids+=("$vexa_pid")
    # shellcheck disable=SC2034 # the tests that source this file use it
    window=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$vexa_pid" --name '^Sorimun$' |
        head -n 1) || fail "the main window did not appear: $(cat "$folder/vexa.log")"
}

# e2e_wait_window TITLE: the id of the visible window titled exactly TITLE, once it is there.
e2e_wait_window() {
    timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1 ||
        fail "no window titled $1 appeared"
}

# e2e_screenshot PNG: the whole screen. The root's image misses what dialogs and pop-up menus
# draw on this server, so every window shown on it is pasted in, from the bottom up.
e2e_screenshot() {
    local shot="$work/screen.ppm" id size x y
    xwd -root -silent | xwdtopnm 2>/dev/null >"$shot"
    xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) .* \([0-9]*x[0-9]*\)+\(-\?[0-9]*\)+\(-\?[0-9]*\) .*/\1 \2 \3 \4/p' |
        tac | while read -r id size x y; do
        if [ "${size%x*}" -le 10 ] || [ "${size#*x}" -le 10 ] || [ "$x" -lt 0 ] || [ "$y" -lt 0 ]; then
            continue
        fi
        xwininfo -id "$id" | grep -q 'Map State: IsViewable' || continue
        xwd -silent -id "$id" | xwdtopnm 2>/dev/null >"$work/window.ppm" || continue
        pnmpaste "$work/window.ppm" "$x" "$y" "$shot" >"$work/pasted.ppm" 2>/dev/null &&
            mv "$work/pasted.ppm" "$shot"
    done
    pnmtopng "$shot" >"$1"
}
