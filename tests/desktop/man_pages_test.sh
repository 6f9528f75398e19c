#!/usr/bin/env bash
# The manual pages format without a warning from man and groff, and the page of vexa-convert
# names every option that vexa-convert --help lists.
#
# usage: man_pages_test.sh VEXA_CONVERT MAN_PAGE...
set -euo pipefail
vexa_convert=$1
shift

failures=0
for page in "$@"; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    if [ -n "$warnings" ]; then
        echo "FAIL: $(basename "$page"): $warnings" >&2
        failures=$((failures + 1))
    fi
    case $(basename "$page") in
        vexa-convert.1) converter_page=$page ;;
    esac
done

[ -n "${converter_page:-}" ] || {
    echo "FAIL: vexa-convert.1 was not given" >&2
    exit 1
}
text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$converter_page" 2>/dev/null)
mapfile -t options < <("$vexa_convert" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
[ ${#options[@]} -ge 7 ] || {
    echo "FAIL: vexa-convert --help lists only: ${options[*]}" >&2
    exit 1
}
for option in "${options[@]}"; do
    if ! grep -q -- "^ *$option\\b" <<<"$text"; then
        echo "FAIL: vexa-convert.1 has no entry for $option" >&2
        failures=$((failures + 1))
    fi
done

[ "$failures" -eq 0 ] || exit 1
echo "the manual pages format cleanly; vexa-convert.1 describes ${options[*]}"
