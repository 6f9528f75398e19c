#!/usr/bin/env bash
# Gathers Korean text that nobody on this project wrote, for vexa-dictaccuracy: the Korean
# Debian FAQ (package debian-faq-ko) and the Korean message translations installed under
# /usr/share/locale/ko. The text stays outside the repository: it is written to OUTPUT_DIR.
#
#   tools/dictaccuracy/korean-corpus.sh OUTPUT_DIR
#   build/tools/vexa-dictaccuracy data OUTPUT_DIR/faq.txt
#
# The whole words and the syllable frequencies were chosen from about half of the message
# catalogues; the FAQ was not looked at for them.
set -euo pipefail

out=${1:?usage: korean-corpus.sh OUTPUT_DIR}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && apt-get download debian-faq-ko >/dev/null 2>&1)
dpkg-deb -x "$work"/debian-faq-ko_*.deb "$work/faq"
cat "$work"/faq/usr/share/doc/debian/FAQ/ko/*.html |
    sed -e 's/<[^>]*>/ /g' -e 's/&nbsp;/ /g' -e 's/&lt;/</g' -e 's/&gt;/>/g' -e 's/&amp;/\&/g' \
    >"$out/faq.txt"

: >"$out/messages.txt"
for catalogue in /usr/share/locale/ko/LC_MESSAGES/*.mo; do
    # a translation is its msgstr line and the quoted lines that continue it
    msgunfmt "$catalogue" 2>/dev/null | awk '
        /^msgstr/ { inside = 1; sub(/^msgstr(\[[0-9]+\])? /, ""); }
        /^msgid/ || /^#/ || /^$/ { if (inside) print ""; inside = 0; }
        inside && /^"/ { line = substr($0, 2, length($0) - 2); gsub(/\\n/, "\n", line);
                         printf "%s", line; }
        END { if (inside) print ""; }' >>"$out/messages.txt" || true
done
wc -c "$out"/*.txt
