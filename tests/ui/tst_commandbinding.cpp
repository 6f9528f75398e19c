#include <QAction>
#include <QPushButton>
#include <QStringList>
#include <QTest>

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

    void ctrlVPastes() {
        frmVexa form(fonts);
        RecordingCommands commands;
        vexa::ui::bindCommands(form, commands);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        commands.calls.clear();  // showing the window lays it out
        QTest::keyClick(&form, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(commands.calls, QStringList{"PasteCommand"});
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
