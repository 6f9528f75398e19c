/*
 * Checks the about text and the box that shows it at three levels. First the text itself is split
 * into lines and held against the version constant and the LICENSE file of the source tree; then
 * ShowAboutBox runs against a recorder that keeps its message; last it runs with the real
 * MessageBox, whose modal QMessageBox a timer inspects and closes.
 */
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "abouttext.h"
#include "messagebox.h"
#include "qtext.h"
#include "recordingmessages.h"
#include "vexaversion.h"

class tst_AboutText : public QObject {
    Q_OBJECT

private slots:
    void namesTheProgramItsVersionItsPurposeAndItsLicence() {
        const QStringList lines =
            vexa::platform::toQString(vexa::platform::aboutText()).split(QStringLiteral("\r\n"));
        // value() gives an empty string for a line that is not there, so a text that is too short
        // fails the comparison instead of reading out of range.
        QCOMPARE(lines.value(0), QString("Sorimun バージョン ") + vexa::VEXA_VERSION);
        QVERIFY(QRegularExpression("^\\d+\\.\\d+").match(vexa::VEXA_VERSION).hasMatch());
        QCOMPARE(lines.value(1),
                 QString("ローマ字で書かれた韓国語を、ハングルで表示するビューアです。"));
        QVERIFY(lines.contains(QString("MIT ライセンス")));
        for (const QString& line : lines) {
            // The split took out each CR LF pair, so a CR or LF still left in a line is a break of
            // another kind.
            QVERIFY2(!line.contains('\n') && !line.contains('\r'), qPrintable(line));
        }

        // The licence and its copyright line as the licence file at the root gives them.
        QFile licence(VEXA_SOURCE_DIR "/LICENSE");
        QVERIFY(licence.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList licenceLines = QString::fromUtf8(licence.readAll()).split('\n');
        QCOMPARE(licenceLines.value(0), QString("MIT License"));
        const QString copyright = licenceLines.filter(QRegularExpression("^Copyright ")).value(0);
        QVERIFY(!copyright.isEmpty());
        QVERIFY2(lines.contains(copyright), qPrintable(copyright));
    }

    void theBoxIsPlainWithItsTitle() {
        vexa::test::RecordingMessages messages;
        vexa::platform::ShowAboutBox(messages);
        const std::vector<vexa::test::RecordingMessages::Message> expected{
            {vexa::platform::aboutText(), 0, U"バージョン情報"}};
        // The whole list is compared, so a second message would fail the test as well as a wrong
        // one.
        QVERIFY(messages.messages == expected);
    }

    // The box as the window system shows it: no icon, OK alone, the lines one below the other.
    void theShownBoxHasOkAlone() {
        struct Seen {
            int icon = -1;
            QString title, text;
            int buttons = 0;
        } seen;
        // Queued before the box opens, because ShowAboutBox does not return while the box is up:
        // the lambda runs in the box's own event loop, and its click on OK lets the test go on.
        QTimer::singleShot(0, [&seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            seen = {int(box->icon()), box->windowTitle(), box->text(), int(box->buttons().size())};
            QCOMPARE(box->standardButton(box->buttons().first()), QMessageBox::Ok);
            box->buttons().first()->click();
        });
        vexa::platform::MessageBox messages;
        vexa::platform::ShowAboutBox(messages);
        QCOMPARE(seen.icon, int(QMessageBox::NoIcon));
        QCOMPARE(seen.title, QString("バージョン情報"));
        QCOMPARE(seen.buttons, 1);
        // The text separates its lines with CR LF, while the box must hold plain LF.
        QCOMPARE(seen.text, vexa::platform::toQString(vexa::platform::aboutText())
                                .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
};

QTEST_MAIN(tst_AboutText)
#include "tst_abouttext.moc"
