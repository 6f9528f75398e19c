// Writes the program's 32 × 32 window icon as a PNG file, for the icon theme of the desktop, so
// that the installed icon is always the picture the window shows.
//
// usage: vexa-icon-png OUTPUT.png
#include <QImage>
#include <cstdio>

#include "vexaicon.xpm"

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: vexa-icon-png OUTPUT.png\n", stderr);
        return 2;
    }
    const QImage icon(VEXA_ICON_XPM);
    if (icon.isNull() || !icon.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "vexa-icon-png: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
