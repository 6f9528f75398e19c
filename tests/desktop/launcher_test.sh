#!/usr/bin/env bash
# The launcher sorimun in a scratch installed tree whose bin/vexa is a recorder: it writes the
# folder it was started in and its arguments, one a line, to the file $SORIMUN_RECORD. Each case
# checks what the launcher made of the user's folder and what it handed the viewer.
#
# usage: launcher_test.sh LAUNCHER DATA_DIR
set -euo pipefail

launcher=$1
data_dir=$2

failures=0
fail_case() {
    echo "FAIL [$case_name]: $*" >&2
    failures=$((failures + 1))
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# install_tree DIR: bin/sorimun, bin/vexa (the recorder) and share/sorimun with the data files.
install_tree() {
    mkdir -p "$1/bin" "$1/share/sorimun"
    cp "$launcher" "$1/bin/sorimun"
    cat >"$1/bin/vexa" <<'RECORDER'
#!/bin/sh
{ pwd; for argument do printf '%s\n' "$argument"; done; } >"$SORIMUN_RECORD"
RECORDER
    chmod +x "$1/bin/sorimun" "$1/bin/vexa"
    cp "$data_dir/hr.dat" "$data_dir/kw.dat" "$data_dir/reading.dat" "$data_dir/vexa.hlp" \
        "$1/share/sorimun/"
}

install_tree "$work/prefix"
install_tree "$work/old-prefix"
installed=$work/prefix/share/sorimun
mkdir -p "$work/cwd"

# new_case NAME: a fresh HOME; the launcher runs from $work/cwd.
new_case() {
    case_name=$1
    home=$work/home-$1
    user_dir=$home/.local/share/sorimun
    mkdir -p "$home"
    rm -f "$work/record"
}

# launch ARGUMENT...: runs the installed launcher with HOME=$home and no XDG_DATA_HOME.
launch() {
    (cd "$work/cwd" && env -u XDG_DATA_HOME HOME="$home" SORIMUN_RECORD="$work/record" \
        "$work/prefix/bin/sorimun" "$@")
}

# expect_link NAME TARGET: the user's NAME is a symbolic link to TARGET.
expect_link() {
    if [ ! -L "$user_dir/$1" ]; then
        fail_case "$1 is not a link"
    elif [ "$(readlink "$user_dir/$1")" != "$2" ]; then
        fail_case "$1 leads to $(readlink "$user_dir/$1"), not $2"
    fi
}

# expect_record LINE...: the viewer's working directory, then its arguments.
expect_record() {
    local expected recorded
    expected=$(printf '%s\n' "$@")
    recorded=$(cat "$work/record" 2>/dev/null) || {
        fail_case "the viewer was not started"
        return
    }
    [ "$recorded" = "$expected" ] || fail_case "the viewer got:"$'\n'"$recorded"$'\n'"wanted:"$'\n'"$expected"
}

new_case fresh_home
launch || fail_case "status $?"
for name in hr.dat kw.dat reading.dat vexa.hlp; do expect_link "$name" "$installed/$name"; done
expect_record "$user_dir"

new_case second_start_keeps_links
launch && launch || fail_case "status $?"
for name in hr.dat kw.dat reading.dat vexa.hlp; do expect_link "$name" "$installed/$name"; done

new_case users_own_regular_file_stays
mkdir -p "$user_dir"
printf 'my own keys\n' >"$user_dir/hr.dat"
launch || fail_case "status $?"
[ ! -L "$user_dir/hr.dat" ] && [ "$(cat "$user_dir/hr.dat")" = "my own keys" ] ||
    fail_case "the user's hr.dat was replaced"
expect_link kw.dat "$installed/kw.dat"

new_case users_own_link_stays
mkdir -p "$user_dir" "$home/sorimun"
cp "$data_dir/kw.dat" "$home/sorimun/kw.dat"
ln -s "$home/sorimun/kw.dat" "$user_dir/kw.dat"
launch || fail_case "status $?"
expect_link kw.dat "$home/sorimun/kw.dat"

new_case dangling_link_renewed
mkdir -p "$user_dir"
ln -s "$work/removed-prefix/share/sorimun/hr.dat" "$user_dir/hr.dat"
ln -s "$work/nowhere/kw.dat" "$user_dir/kw.dat"
launch || fail_case "status $?"
expect_link hr.dat "$installed/hr.dat"
expect_link kw.dat "$installed/kw.dat"

new_case link_to_other_install_renewed
mkdir -p "$user_dir"
ln -s "$work/old-prefix/share/sorimun/vexa.hlp" "$user_dir/vexa.hlp"
launch || fail_case "status $?"
expect_link vexa.hlp "$installed/vexa.hlp"

new_case installed_in_home_local
install_tree "$home/.local"
(cd "$work/cwd" && env -u XDG_DATA_HOME HOME="$home" SORIMUN_RECORD="$work/record" \
    "$home/.local/bin/sorimun") || fail_case "status $?"
for name in hr.dat kw.dat reading.dat vexa.hlp; do
    [ -f "$user_dir/$name" ] && [ ! -L "$user_dir/$name" ] ||
        fail_case "$name is not the installed file any more"
done
cmp -s "$user_dir/hr.dat" "$data_dir/hr.dat" || fail_case "hr.dat changed"
expect_record "$user_dir"

new_case settings_file_untouched
mkdir -p "$user_dir"
printf '[Sorimun]\r\nFontSize=14\r\n' >"$user_dir/vexa.ini"
launch || fail_case "status $?"
[ "$(cat "$user_dir/vexa.ini")" = $'[Sorimun]\r\nFontSize=14\r' ] || fail_case "vexa.ini changed"

new_case arguments
mkdir -p "$work/cwd/sub dir"
launch 'sub dir/my text.txt' /abs/file.txt -x '' -- -dash.txt "it's \$HOME" ||
    fail_case "status $?"
expect_record "$user_dir" "$work/cwd/sub dir/my text.txt" /abs/file.txt -x '' -- \
    "$work/cwd/-dash.txt" "$work/cwd/it's \$HOME"

new_case xdg_data_home
launch_xdg() {
    (cd "$work/cwd" && env HOME="$home" XDG_DATA_HOME="$1" SORIMUN_RECORD="$work/record" \
        "$work/prefix/bin/sorimun")
}
launch_xdg "$home/data" || fail_case "status $?"
user_dir=$home/data/sorimun
expect_link hr.dat "$installed/hr.dat"
expect_record "$user_dir"

new_case relative_xdg_data_home_ignored
launch_xdg relative/data || fail_case "status $?"
[ ! -e "$work/cwd/relative" ] || fail_case "a folder was made under the relative XDG_DATA_HOME"
expect_record "$user_dir"

new_case started_through_a_link
mkdir -p "$home/bin"
ln -s "$work/prefix/bin/sorimun" "$home/bin/sorimun"
(cd "$work/cwd" && env -u XDG_DATA_HOME HOME="$home" SORIMUN_RECORD="$work/record" \
    "$home/bin/sorimun") || fail_case "status $?"
expect_link hr.dat "$installed/hr.dat"
expect_record "$user_dir"

new_case viewer_missing
install_tree "$work/broken-prefix"
rm "$work/broken-prefix/bin/vexa"
status=0
message=$(cd "$work/cwd" && env -u XDG_DATA_HOME HOME="$home" "$work/broken-prefix/bin/sorimun" \
    2>&1) || status=$?
[ "$status" -eq 1 ] || fail_case "status $status"
grep -q '^sorimun: the viewer .*/vexa is missing$' <<<"$message" || fail_case "message: $message"

new_case home_unset
status=0
message=$(cd "$work/cwd" && env -u XDG_DATA_HOME -u HOME "$work/prefix/bin/sorimun" 2>&1) ||
    status=$?
[ "$status" -eq 1 ] || fail_case "status $status"
[ "$message" = "sorimun: HOME is not set" ] || fail_case "message: $message"

if [ "$failures" -gt 0 ]; then
    echo "$failures failed" >&2
    exit 1
fi
echo "the launcher set up the user's folder and started the viewer in every case"
