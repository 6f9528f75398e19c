#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QPrinterInfo>
#include <QTest>

#include "cupspdf.h"
#include "fonttable.h"
#include "printerdevice.h"

using vexa::engine::RunFont;
using vexa::platform::PrinterDevice;

// Prints through the system's default printer: in CI a CUPS queue whose cups-pdf backend writes
// the job back as a PDF file, which poppler's tools then read.
class tst_CupsPrint : public QObject {
    Q_OBJECT

private slots:
    void printsOnTheDefaultPrinter() {
        if (!pdftools::available()) {
            QFAIL("poppler-utils (pdftotext, pdffonts, pdfinfo, pdftoppm) is not installed");
        }
        QVERIFY2(!QPrinterInfo::defaultPrinter().isNull(),
                 "no default printer: scripts/setup-pdf-printer.sh sets one up");

        // Letters and digits only: cups-pdf keeps them in the file name as they are.
        const QString title = QString("sorimuncheck%1x%2")
                                  .arg(QCoreApplication::applicationPid())
                                  .arg(QDateTime::currentMSecsSinceEpoch());
        const vexa::platform::FontTable fonts;
        {
            PrinterDevice printer(fonts, title);
            printer.setFontSize(12);
            printer.setFontName("ＭＳ ゴシック");
            printer.setRunFontNames("標準ハングル", "ＭＳ ゴシック");
            printer.drawRun(U"朝でも夜でも、あいさつは", RunFont::Japanese);
            printer.drawRun(U"안녕하세요", RunFont::Korean);
            printer.drawRun(U"です。", RunFont::Japanese);
            printer.endLine();
            printer.drawRun(U"「愛」は", RunFont::Japanese);
            printer.drawRun(U"사랑", RunFont::Korean);
            printer.endPage();
            printer.drawRun(U"次の紙", RunFont::Japanese);
            printer.endPage();
            printer.endDocument();
        }

        const QString pdf = cupspdf::waitForOutput(
            title, QDeadlineTimer(90000), [](const QString&) { return true; },
            [] { QTest::qWait(250); });
        QVERIFY2(!pdf.isEmpty(), "the printed PDF file did not appear");
        const QStringList lines = pdftools::textLines(pdf);
        const QStringList fontsUsed = pdftools::embeddedFonts(pdf);
        const int pages = pdftools::pageCount(pdf);
        QFile::remove(pdf);

        QCOMPARE(lines, (QStringList{"朝でも夜でも、あいさつは안녕하세요です。", "「愛」は사랑",
                                     "次の紙"}));
        QCOMPARE(pages, 2);
        QVERIFY2(fontsUsed.contains("NotoSansCJKkr-Regular"), qPrintable(fontsUsed.join(", ")));
        QVERIFY2(fontsUsed.contains("IPAGothic"), qPrintable(fontsUsed.join(", ")));
    }
};

QTEST_MAIN(tst_CupsPrint)
#include "tst_cupsprint.moc"
