#!/usr/bin/env bash
# The Debian package from CPack: its files under /usr, its Depends line, and a first session
# through the launcher of the package unpacked into a scratch root.
#
# usage: debian_package.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"

build_dir=$1
require_tools cpack dpkg-deb dpkg-shlibdeps Xvfb xdpyinfo xdotool xclip xwd xwdtopnm pnmtopng \
    pngtopam

work=$(mktemp -d)
remove_at_exit "$work"
cpack -G DEB -B "$work/out" --config "$build_dir/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$work/cpack.log")"
packages=("$work"/out/sorimun_*.deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || fail "no single sorimun_*.deb was made"
package=${packages[0]}

expected=(
    usr/bin/sorimun usr/bin/vexa usr/bin/vexa-convert
    usr/share/applications/sorimun.desktop
    usr/share/doc/sorimun/copyright
    usr/share/icons/hicolor/32x32/apps/sorimun.png
    usr/share/icons/hicolor/scalable/apps/sorimun.svg
    usr/share/man/man1/sorimun.1 usr/share/man/man1/vexa-convert.1 usr/share/man/man1/vexa.1
    usr/share/metainfo/sorimun.metainfo.xml
    usr/share/sorimun/hr.dat usr/share/sorimun/kw.dat usr/share/sorimun/reading.dat
    usr/share/sorimun/vexa.hlp
)
mapfile -t files < <(dpkg-deb -c "$package" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' |
    sort)
mapfile -t wanted < <(printf '%s\n' "${expected[@]}" | sort)
[ "${files[*]}" = "${wanted[*]}" ] ||
    fail "the package's files differ: $(diff <(printf '%s\n' "${wanted[@]}") \
        <(printf '%s\n' "${files[@]}"))"
dpkg-deb -c "$package" | awk '{ print $2 }' | grep -qvx 'root/root' &&
    fail "files in the package are not owned by root"

depends=$(dpkg-deb -f "$package" Depends)
mapfile -t depended < <(sed 's/, /\n/g' <<<"$depends" | awk '{ print $1 }')
for dependency in fonts-noto-cjk libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6; do
    printf '%s\n' "${depended[@]}" | grep -qxF "$dependency" ||
        fail "Depends has no $dependency: $depends"
done
version=$(dpkg-deb -f "$package" Version)
[ "$version" = "$("$build_dir/src/cli/vexa-convert" --version | awk '{ print $NF }')" ] ||
    fail "the package's version $version is not the program's"
for field in Maintainer Description Section; do
    [ -n "$(dpkg-deb -f "$package" "$field")" ] || fail "the package has no $field"
done

dpkg -x "$package" "$work/root"
run_installed_session "$work/root/usr/bin" "$work"
echo "$(basename "$package"): files under /usr, Depends: $depends"
echo "the unpacked launcher ran a first session"
