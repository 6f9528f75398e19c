#!/usr/bin/env bash
# `cmake --install` into a scratch prefix: every installed file is where the desktop expects it,
# the AppStream data and desktop entry validate as an installed tree, and the installed launcher
# gives a fresh user a working first session.
#
# usage: install_tree.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"

build_dir=$1
require_tools cmake appstreamcli Xvfb xdpyinfo xdotool xclip xwd xwdtopnm pnmtopng pngtopam

work=$(mktemp -d)
remove_at_exit "$work"
prefix=$work/prefix
cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" ||
    fail "cmake --install failed: $(cat "$work/install.log")"

expected=(
    bin/sorimun bin/vexa bin/vexa-convert
    share/sorimun/hr.dat share/sorimun/kw.dat share/sorimun/reading.dat share/sorimun/vexa.hlp
    share/applications/sorimun.desktop
    share/icons/hicolor/32x32/apps/sorimun.png share/icons/hicolor/scalable/apps/sorimun.svg
    share/metainfo/sorimun.metainfo.xml
    share/man/man1/sorimun.1 share/man/man1/vexa.1 share/man/man1/vexa-convert.1
    share/doc/sorimun/copyright
)
mapfile -t installed < <(cd "$prefix" && find . -type f -printf '%P\n' | sort)
mapfile -t wanted < <(printf '%s\n' "${expected[@]}" | sort)
[ "${installed[*]}" = "${wanted[*]}" ] ||
    fail "installed files differ: $(diff <(printf '%s\n' "${wanted[@]}") \
        <(printf '%s\n' "${installed[@]}"))"
for program in sorimun vexa vexa-convert; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
done

# The component's id is the desktop file's name, sorimun, rather than a reverse domain name.
appstreamcli validate-tree --no-net --override=cid-desktopapp-is-not-rdns=info "$prefix" ||
    fail "the installed tree does not validate"

# The tree moves: the launcher finds its files from where it is.
mv "$prefix" "$work/moved"
run_installed_session "$work/moved/bin" "$work"
echo "cmake --install put every file in place; the launcher ran a first session from a moved tree"
