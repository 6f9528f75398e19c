/*
 * Drives the main window with menu entries, shortcuts, tool bar clicks, mouse presses, drops,
 * resizes and closes, and checks which command each of them reaches. Every test builds its own
 * window, binds a RecordingCommands to it with bindCommands, acts on the window and then looks at
 * the list of recorded call strings, so no real command runs. Showing or resizing the window adds
 * LayoutWindow entries to that list by itself. A test that shows the window therefore clears the
 * list before the event it is about, or counts only the entries it cares about.
 */
#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPoint>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QUrl>

#include "commandbinding.h"
#include "drawingsurface.h"
#include "fonttable.h"
#include "frmvexa.h"
#include "viewercommands.h"

using vexa::ui::frmVexa;

namespace {

// Writes down each operation it is asked for; a close is refused while refuseClose is set.
class RecordingCommands : public vexa::ui::ViewerCommands {
public:
    // The strings recorded here are compared letter for letter with the data tables: the plain
    // name, or the name with its arguments in parentheses, separated by a comma without a space.
    void PrintCommand() override { calls << "PrintCommand"; }
    void ExitCommand() override { calls << "ExitCommand"; }
    void PasteCommand() override { calls << "PasteCommand"; }
    void ClearCommand() override { calls << "ClearCommand"; }
    void CopyCommand() override { calls << "CopyCommand"; }
    // Records the path as it arrives, so a drop test also shows that the URL was turned into a
    // local path.
    void OpenFileCommand(const QString& path) override {
        calls << QString("OpenFileCommand(%1)").arg(path);
    }
    void DropTextCommand(const QString& text) override {
        calls << QString("DropTextCommand(%1)").arg(text);
    }
    void OpenOptionsDialog(int page) override {
        calls << QString("OpenOptionsDialog(%1)").arg(page);
    }
    void HelpContentsCommand() override { calls << "HelpContentsCommand"; }
    void HelpOnHelpCommand() override { calls << "HelpOnHelpCommand"; }
    void AboutCommand() override { calls << "AboutCommand"; }
    void ToolbarButtonClick(int index) override {
        calls << QString("ToolbarButtonClick(%1)").arg(index);
    }
    // The position is kept out of the recorded string because it depends on the widget pressed;
    // lastPress holds that of the latest call only.
    void ShowPopupMenu(int button, int shift, int x, int y) override {
        calls << QString("ShowPopupMenu(%1,%2)").arg(button).arg(shift);
        lastPress = QPoint(x, y);
    }
    // Writes the answer through cancel on every call, so a later close is decided by the value
    // refuseClose has then, and the caller has to pass a valid pointer.
    void SaveSettings(bool* cancel) override {
        calls << "SaveSettings";
        *cancel = refuseClose;
    }
    // The window system decides how often a layout happens, so the tests never expect an exact
    // number of these entries.
    void LayoutWindow() override { calls << "LayoutWindow"; }

    // The calls in the order they came, from all operations together.
    QStringList calls;
    QPoint lastPress;
    bool refuseClose = false;
};

}  // namespace

// One font table serves the windows of all tests, while the window and the recorder are local to
// each test, so recorded calls never carry over from one row to the next.
class tst_CommandBinding : public QObject {
    Q_OBJECT

    vexa::platform::FontTable fonts;

private slots:
    // Each row pairs an entry's object name with the one call it must cause. A command that is
    // offered both in the menu bar and in the pop-up menu has a row for each, since the two are
    // separate actions that are bound separately.
    void menuEntriesRunTheirCommand_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("command");
        QTest::newRow("mnuPrint") << "mnuPrint"
                                  << "PrintCommand";
        QTest::newRow("mnuPopUpPrint") << "mnuPopUpPrint"
                                       << "PrintCommand";
        // Members of a control array carry their index after an underscore in the object name:
        // mnuOptionSelect(1) is found as mnuOptionSelect_1.
        QTest::newRow("mnuOptionSelect(0)") << "mnuOptionSelect_0"
                                            << "OpenOptionsDialog(0)";
        QTest::newRow("mnuOptionSelect(1)") << "mnuOptionSelect_1"
                                            << "OpenOptionsDialog(1)";
        // The two pop-up entries open the same pages as the two mnuOptionSelect entries: page 0
        // for the fonts, page 1 for the conversion options.
        QTest::newRow("mnuPopUpFont") << "mnuPopUpFont"
                                      << "OpenOptionsDialog(0)";
        QTest::newRow("mnuPopUpOption") << "mnuPopUpOption"
                                        << "OpenOptionsDialog(1)";
        QTest::newRow("mnuHelpIndex") << "mnuHelpIndex"
                                      << "HelpContentsCommand";
        QTest::newRow("mnuHelponHelp") << "mnuHelponHelp"
                                       << "HelpOnHelpCommand";
        QTest::newRow("mnuVersion") << "mnuVersion"
                                    << "AboutCommand";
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
        // The lookup goes by object name and gives null for an unknown one, so the check below has
        // to stand before the first use of action.
        QAction* action = form.findChild<QAction*>(entry);
        QVERIFY(action != nullptr);
        action->setEnabled(true);  // the print entries start disabled
        // QAction::trigger does nothing on a disabled action, so without the line above the print
        // rows would record no call.
        action->trigger();
        // The whole list is compared, so an entry bound twice fails just as one that is not bound.
        QCOMPARE(commands.calls, QStringList{command});
    }

    // The shortcuts, from the page where the focus stays; Ctrl+P and Ctrl+C only while the
    // print and copy entries are enabled (together, while there is a page).
    void shortcutsRunTheirCommand_data() {
        // The key travels as an int and is turned back into a Qt::Key in the test; printEnabled
        // sets both the print and the copy entry.
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("printEnabled");
        QTest::addColumn<QStringList>("calls");
        // Paste has to work with both entries disabled, that is, without a page.
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << false << QStringList{"PasteCommand"};
        QTest::newRow("Ctrl+P, print enabled")
            << int(Qt::Key_P) << true << QStringList{"PrintCommand"};
        QTest::newRow("Ctrl+P, print disabled") << int(Qt::Key_P) << false << QStringList{};
        QTest::newRow("Ctrl+C, copy enabled")
            << int(Qt::Key_C) << true << QStringList{"CopyCommand"};
        QTest::newRow("Ctrl+C, copy disabled") << int(Qt::Key_C) << false << QStringList{};
    }
    void shortcutsRunTheirCommand() {
        QFETCH(int, key);
        QFETCH(bool, printEnabled);
        QFETCH(QStringList, calls);
        frmVexa form(fonts);
        RecordingCommands commands;
        vexa::ui::bindCommands(form, commands);
        form.mnuPrint->setEnabled(printEnabled);
        form.mnuCopy->setEnabled(printEnabled);
        form.show();
        // Shortcuts work only in the active window, so waiting until it is merely exposed would
        // not be enough.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.ReturnFocusToPage();
        commands.calls.clear();  // showing the window lays it out
        QTest::keyClick(form.Picture1, Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(commands.calls, calls);
    }

    // A drop is answered at once; its command runs from the event loop afterwards.
    void dropsRunTheirCommandAfterTheDrop_data() {
        // A null text means that the drop carries no text of its own; the text row has an empty
        // list of URLs instead.
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("command");
        QTest::newRow("one file") << QList<QUrl>{QUrl::fromLocalFile("/tmp/a.txt")} << QString()
                                  << "OpenFileCommand(/tmp/a.txt)";
        QTest::newRow("two files: the first")
            << QList<QUrl>{QUrl::fromLocalFile("/tmp/a.txt"), QUrl::fromLocalFile("/tmp/b.txt")}
            << QString() << "OpenFileCommand(/tmp/a.txt)";
        // The first URL that is a local file counts, not the first URL.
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
        // Without this property Qt would not offer drags to the window, and the events sent by
        // hand below would prove little about real ones.
        QVERIFY(form.acceptDrops());
        QMimeData data;
        data.setUrls(urls);
        // The test is for null, not for empty, to match the QString() in the rows that drop files.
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
        // sendEvent returns after the handler has run, so a command called directly from the drop
        // would already be in the list here.
        QVERIFY(commands.calls.isEmpty());
        // Turns the event loop until the deferred command has arrived or the time is up.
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
        // Starts from a refused event, so that an accepted one could only be the window's doing.
        enter.setAccepted(false);
        QApplication::sendEvent(&form, &enter);
        QVERIFY(!enter.isAccepted());
        // Commands of a drop run from the event loop, so it has to turn once before an empty list
        // means that none was started.
        QCoreApplication::processEvents();
        QVERIFY(commands.calls.isEmpty());
    }

    // Mouse presses on the page and on the window's white background reach the pop-up handler
    // with their button and modifier codes; presses on the strips and the scroll bars do not.
    void mousePressesReachThePopupHandler_data() {
        // The codes to expect are bits: left 1, right 2, middle 4 for the button, and Shift 1,
        // Ctrl 2, Alt 4 for the modifiers. The middle button with Shift and Ctrl held therefore
        // gives ShowPopupMenu(4,3).
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("calls");
        const int none = int(Qt::NoModifier);
        QTest::newRow("right on the page")
            << "Picture1" << int(Qt::RightButton) << none << QStringList{"ShowPopupMenu(2,0)"};
        QTest::newRow("left on the page")
            << "Picture1" << int(Qt::LeftButton) << none << QStringList{"ShowPopupMenu(1,0)"};
        QTest::newRow("middle with Shift+Ctrl on the page")
            << "Picture1" << int(Qt::MiddleButton) << int(Qt::ShiftModifier | Qt::ControlModifier)
            << QStringList{"ShowPopupMenu(4,3)"};
        QTest::newRow("right with Alt on the background")
            << "client" << int(Qt::RightButton) << int(Qt::AltModifier)
            << QStringList{"ShowPopupMenu(2,4)"};
        // Qt passes a mouse press that a widget ignores on to its parent, so these rows check that
        // a press on a strip or scroll bar does not come up as one on the background.
        QTest::newRow("right on the tool bar")
            << "Picture3" << int(Qt::RightButton) << none << QStringList{};
        QTest::newRow("right on a tool bar button")
            << "Command1_1" << int(Qt::RightButton) << none << QStringList{};
        QTest::newRow("right on the status bar")
            << "Picture4" << int(Qt::RightButton) << none << QStringList{};
        QTest::newRow("right on VScroll1")
            << "VScroll1" << int(Qt::RightButton) << none << QStringList{};
        QTest::newRow("right on HScroll1")
            << "HScroll1" << int(Qt::RightButton) << none << QStringList{};
    }
    void mousePressesReachThePopupHandler() {
        QFETCH(QString, target);
        QFETCH(int, button);
        QFETCH(int, modifiers);
        QFETCH(QStringList, calls);
        frmVexa form(fonts);
        RecordingCommands commands;
        vexa::ui::bindCommands(form, commands);
        form.resize(640, 480);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QWidget* widget = form.findChild<QWidget*>(target);
        QVERIFY(widget != nullptr);
        // The background's bottom right corner is clear of the page and the strips' controls.
        const QPoint at =
            target == "client" ? QPoint(widget->width() - 40, widget->height() / 2) : QPoint(3, 3);
        // Confirms that the point lies on the bare background; a child there would make the row
        // test something else.
        QVERIFY(target != "client" || widget->childAt(at) == nullptr);
        // Removes the layouts recorded while the window was shown.
        commands.calls.clear();
        QTest::mousePress(widget, Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers), at);
        // The release completes the click and must record nothing, because each row expects one
        // call at most.
        QTest::mouseRelease(widget, Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers), at);
        QCOMPARE(commands.calls, calls);
        // Rows without a call leave lastPress unset. In the others the position counts from the
        // corner of the pressed widget: a press at (3, 3) arrives as (45, 45).
        if (!calls.isEmpty()) {
            // x and y are the press's position in twips, 15 to the pixel.
            QCOMPARE(commands.lastPress, at * 15);
        }
    }

    void everyToolbarButtonGoesThroughToolbarButtonClick() {
        frmVexa form(fonts);
        RecordingCommands commands;
        vexa::ui::bindCommands(form, commands);
        QStringList expected;
        for (int index = 0; index < static_cast<int>(form.Command1.size()); ++index) {
            // click() has no effect on a disabled button, so every button is enabled first,
            // whatever state it starts in.
            form.Command1[index]->setEnabled(true);
            form.Command1[index]->click();
            expected << QString("ToolbarButtonClick(%1)").arg(index);
        }
        // Comparing after the loop checks the order, the index of each button and that each click
        // made one call only.
        QCOMPARE(commands.calls, expected);
    }

    void closeAsksSaveSettingsWhichMayKeepTheWindowOpen() {
        frmVexa form(fonts);
        RecordingCommands commands;
        vexa::ui::bindCommands(form, commands);
        form.show();
        commands.refuseClose = true;
        // close() returns false when the close event is refused, which here happens because
        // SaveSettings set its cancel flag.
        QVERIFY(!form.close());
        QVERIFY(form.isVisible());
        commands.refuseClose = false;
        QVERIFY(form.close());
        // One question for each attempt. Only these entries are counted, since showing the window
        // has recorded layouts too.
        QCOMPARE(commands.calls.count("SaveSettings"), 2);
    }

    void resizeLaysTheWindowOut() {
        frmVexa form(fonts);
        RecordingCommands commands;
        vexa::ui::bindCommands(form, commands);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        commands.calls.clear();
        // The new size is relative to the present one, so it is a real change whatever size the
        // window opened with.
        form.resize(form.size() + QSize(40, 30));
        QTRY_VERIFY(commands.calls.contains("LayoutWindow"));
        // All entries must be layouts; their number is left open because one resize may arrive as
        // several events.
        QCOMPARE(commands.calls.count() - commands.calls.count("LayoutWindow"), 0);
    }
};

// The test class is declared in a .cpp file, so the code moc generates for it has to be included
// below.
QTEST_MAIN(tst_CommandBinding)
#include "tst_commandbinding.moc"
