#include <pwd.h>
#include <unistd.h>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTest>

#include "fonttable.h"
#include "pdftools.h"
#include "printerdevice.h"

using vexa::engine::RunFont;
using vexa::platform::PrinterDevice;

namespace {

// Where cups-pdf may write a job of this user: the Out folder of its configuration (the job
// owner's ~/PDF unless changed), and its folders for users it does not know.
QStringList outputFolders() {
    const passwd* user = getpwuid(getuid());
    const QString home = user != nullptr ? QString::fromLocal8Bit(user->pw_dir) : QDir::homePath();
    const QString name = user != nullptr ? QString::fromLocal8Bit(user->pw_name) : QString();
    QStringList folders;
    QFile configuration("/etc/cups/cups-pdf.conf");
    if (configuration.open(QIODevice::ReadOnly | QIODevice::Text)) {
        static const QRegularExpression out("^Out\\s+(\\S+)", QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = out.match(QString::fromUtf8(configuration.readAll()));
        if (match.hasMatch()) {
            QString folder = match.captured(1);
            folder.replace("${HOME}", home).replace("${USER}", name);
            folders.append(folder);
        }
    }
    folders << home + "/PDF" << QDir::homePath() + "/PDF"
            << "/var/spool/cups-pdf/" + name << "/var/spool/cups-pdf/ANONYMOUS";
    folders.removeDuplicates();
    return folders;
}

// The PDF file cups-pdf made of the job titled title, once it is complete; empty when none
// appears before the deadline.
QString waitForOutput(const QString& title, QDeadlineTimer deadline) {
    const QStringList folders = outputFolders();
    qint64 lastSize = -1;
    do {
        for (const QString& folder : folders) {
            // cups-pdf names the file after the job's title, with what it appends to it.
            const QFileInfoList found =
                QDir(folder).entryInfoList({title + "*.pdf"}, QDir::Files, QDir::Time);
            if (!found.isEmpty()) {
                const QFileInfo& file = found.first();
                // Written when its size stays the same and poppler reads its pages.
                if (file.size() > 0 && file.size() == lastSize &&
                    pdftools::pageCount(file.filePath()) > 0) {
                    return file.filePath();
                }
                lastSize = file.size();
            }
        }
        QTest::qWait(250);
    } while (!deadline.hasExpired());
    qWarning("no PDF titled %s in %s", qPrintable(title), qPrintable(folders.join(", ")));
    return {};
}

}  // namespace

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

        const QString pdf = waitForOutput(title, QDeadlineTimer(90000));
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
