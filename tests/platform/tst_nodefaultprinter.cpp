#include <QApplication>
#include <QPrinterInfo>
#include <QTest>

#include "failure.h"
#include "fonttable.h"
#include "noprintserver.h"
#include "printerdevice.h"

// A machine without a default printer: the print server this process asks is one that does not
// answer, so the system knows no printer at all.
class tst_NoDefaultPrinter : public QObject {
    Q_OBJECT

private slots:
    void openingTheDefaultPrinterRaises482() {
        QVERIFY2(QPrinterInfo::defaultPrinter().isNull(), "a default printer was found");
        const vexa::platform::FontTable fonts;
        int code = 0;
        try {
            vexa::platform::PrinterDevice device(fonts);
        } catch (const vexa::Failure& failure) {
            code = failure.code();
        }
        QCOMPARE(code, int(vexa::FAILURE_PRINTER));
    }
};

int main(int argc, char** argv) {
    const vexa::test::NoPrintServer noServer;
    QApplication app(argc, argv);
    tst_NoDefaultPrinter test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_nodefaultprinter.moc"
