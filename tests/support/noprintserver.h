#pragma once

#include <QTemporaryDir>
#include <QtGlobal>

namespace vexa::test {

// While it lives, the print server this process asks is one that does not answer, so the
// system knows no printer at all. The printing support reads this once, when it first asks for
// printers: make it before anything does.
class NoPrintServer {
public:
    NoPrintServer() {
        qputenv("CUPS_SERVER", directory_.filePath("no-cups-here.sock").toLocal8Bit());
        qunsetenv("LPDEST");
        qunsetenv("PRINTER");
    }

private:
    QTemporaryDir directory_;
};

}  // namespace vexa::test
