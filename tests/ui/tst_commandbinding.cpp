#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QUrl>

#include "commandbinding.h"
#include "fonttable.h"
#include "frmvexa.h"
#include "viewercommands.h"

using vexa::ui::frmVexa;

namespace {

// Writes down each operation it is asked for; a close is refused while refuseClose is set.
class RecordingCommands : public vexa::ui::ViewerCommands {
public:
    void ExitCommand() override { calls << "ExitCommand"; }
    void PasteCommand() override { calls << "PasteCommand"; }
    void ClearCommand() override { calls << "ClearCommand"; }
    void CopyCommand() override { calls << "CopyCommand"; }
    void OpenFileCommand(const QString& path) override {
        calls << QString("OpenFileCommand(%1)").arg(path);
    }
    void DropTextCommand(const QString& text) override {
        calls << QString("DropTextCommand(%1)").arg(text);
    }
    void ToolbarButtonClick(int index) override {
        calls << QString("ToolbarButtonClick(%1)").arg(index);
    }
    void SaveSettings(bool* cancel) override {
        calls << "SaveSettings";
        *cancel = refuseClose;
    }
    void LayoutWindow() override { calls << "LayoutWindow"; }

    QStringList calls;
    bool refuseClose = false;
};

}  // namespace

class tst_CommandBinding : public QObject {
    Q_OBJECT

    vexa::platform::FontTable fonts;

private slots:
    void menuEntriesRunTheirCommand_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("command");
        QTest::newRow("mnuPaste") << "mnuPaste"
                                  << "PasteCommand";
        QTest::newRow("mnuPopUpPaste") << "mnuPopUpPaste"
                                       << "PasteCommand";
        QTest::newRow("mnuClear") << "mnuClear"
                                  << "ClearCommand";
        QTest::newRow("mnuPopUpClear") << "mnuPopUpClear"
                                       << "ClearCommand";
        QTest::newRow("mnuCopy") << "mnuCopy"
                                 << "CopyCommand";
        QTest::newRow("mnuPopUpCopy") << "mnuPopUpCopy"
                                      << "CopyCommand";
        QTest::newRow("mnuEnd") << "mnuEnd"
                                << "ExitCommand";
        QTest::newRow("mnuPopUpEnd") << "mnuPopUpEnd"
                                     << "ExitCommand";
    }
    void menuEntriesRunTheirCommand() {
        QFETCH(QString, entry);
        QFETCH(QString, command);
        frmVexa form(fonts);
        RecordingCommands commands;
        vexa::ui::bindCommands(form, commands);
        QAction* action = form.findChild<QAction*>(entry);
        QVERIFY(action != nullptr);
        action->trigger();
        QCOMPARE(commands.calls, QStringList{command});
    }

    void shortcutsRunTheirCommand_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("command");
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << "PasteCommand";
        QTest::newRow("Ctrl+C") << int(Qt::Key_C) << "CopyCommand";
    }
    void shortcutsRunTheirCommand() {
        QFETCH(int, key);
        QFETCH(QString, command);
        frmVexa form(fonts);
        RecordingCommands commands;
        vexa::ui::bindCommands(form, commands);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        commands.calls.clear();  // showing the window lays it out
        QTest::keyClick(&form, Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(commands.calls, QStringList{command});
    }

    // A drop is answered at once; its command runs from the event loop afterwards.
    void dropsRunTheirCommandAfterTheDrop_data() {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("command");
        QTest::newRow("one file") << QList<QUrl>{QUrl::fromLocalFile("/tmp/a.txt")} << QString()
                                  << "OpenFileCommand(/tmp/a.txt)";
        QTest::newRow("two files: the first")
            << QList<QUrl>{QUrl::fromLocalFile("/tmp/a.txt"), QUrl::fromLocalFile("/tmp/b.txt")}
            << QString() << "OpenFileCommand(/tmp/a.txt)";
        QTest::newRow("a web address, then a file")
            << QList<QUrl>{QUrl("https://example.org/"), QUrl::fromLocalFile("/tmp/b.txt")}
            << QString() << "OpenFileCommand(/tmp/b.txt)";
        QTest::newRow("text") << QList<QUrl>{} << QString::fromUtf8("annyeong 日本")
                              << QString::fromUtf8("DropTextCommand(annyeong 日本)");
    }
    void dropsRunTheirCommandAfterTheDrop() {
        QFETCH(QList<QUrl>, urls);
        QFETCH(QString, text);
        QFETCH(QString, command);
        frmVexa form(fonts);
        RecordingCommands commands;
        vexa::ui::bindCommands(form, commands);
        QVERIFY(form.acceptDrops());
        QMimeData data;
        data.setUrls(urls);
        if (!text.isNull()) {
            data.setText(text);
        }
        // A drop goes to the window that took the drag when it entered.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&form, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &drop);
        QVERIFY(drop.isAccepted());
        QVERIFY(commands.calls.isEmpty());
        QTRY_COMPARE(commands.calls, QStringList{command});
    }

    void aDropOfNothingUsableIsRefused() {
        frmVexa form(fonts);
        RecordingCommands commands;
        vexa::ui::bindCommands(form, commands);
        QMimeData data;
        // A web address offers itself as text as well; it is no page.
        data.setUrls({QUrl("https://example.org/")});
        data.setData("image/png", QByteArray("\x89PNG"));
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        enter.setAccepted(false);
        QApplication::sendEvent(&form, &enter);
        QVERIFY(!enter.isAccepted());
        QCoreApplication::processEvents();
        QVERIFY(commands.calls.isEmpty());
    }

    void everyToolbarButtonGoesThroughToolbarButtonClick() {
        frmVexa form(fonts);
        RecordingCommands commands;
        vexa::ui::bindCommands(form, commands);
        QStringList expected;
        for (int index = 0; index < static_cast<int>(form.Command1.size()); ++index) {
            form.Command1[index]->setEnabled(true);
            form.Command1[index]->click();
            expected << QString("ToolbarButtonClick(%1)").arg(index);
        }
        QCOMPARE(commands.calls, expected);
    }

    void closeAsksSaveSettingsWhichMayKeepTheWindowOpen() {
        frmVexa form(fonts);
        RecordingCommands commands;
        vexa::ui::bindCommands(form, commands);
        form.show();
        commands.refuseClose = true;
        QVERIFY(!form.close());
        QVERIFY(form.isVisible());
        commands.refuseClose = false;
        QVERIFY(form.close());
        QCOMPARE(commands.calls.count("SaveSettings"), 2);
    }

    void resizeLaysTheWindowOut() {
        frmVexa form(fonts);
        RecordingCommands commands;
        vexa::ui::bindCommands(form, commands);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        commands.calls.clear();
        form.resize(form.size() + QSize(40, 30));
        QTRY_VERIFY(commands.calls.contains("LayoutWindow"));
        QCOMPARE(commands.calls.count() - commands.calls.count("LayoutWindow"), 0);
    }
};

QTEST_MAIN(tst_CommandBinding)
#include "tst_commandbinding.moc"
