#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "messagebox.h"

class tst_MessageBox : public QObject {
    Q_OBJECT

private slots:
    void showsTheStyleTitleAndText_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("icon");
        QTest::newRow("16 critical") << 16 << int(QMessageBox::Critical);
        QTest::newRow("48 exclamation") << 48 << int(QMessageBox::Warning);
        QTest::newRow("0 plain") << 0 << int(QMessageBox::NoIcon);
    }
    void showsTheStyleTitleAndText() {
        QFETCH(int, style);
        QFETCH(int, icon);
        struct Seen {
            int icon = -1;
            QString title, text;
            QList<QAbstractButton*> buttons;
        } seen;
        // The box is modal: inspect it from the event loop it runs, then dismiss it with OK.
        QTimer::singleShot(0, [&seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            seen = {int(box->icon()), box->windowTitle(), box->text(), box->buttons()};
            QCOMPARE(box->standardButton(box->buttons().first()), QMessageBox::Ok);
            box->buttons().first()->click();
        });
        vexa::platform::MessageBox messages;
        messages.showMessage(
            U"ただいま文章を変換中です。\r\n変換が終了するまでこの機能は無効です。", style,
            U"Sorimun");
        QCOMPARE(seen.icon, icon);
        QCOMPARE(seen.title, QString("Sorimun"));
        QCOMPARE(seen.text,
                 QString("ただいま文章を変換中です。\n変換が終了するまでこの機能は無効です。"));
        QCOMPARE(seen.buttons.size(), 1);
    }
};

QTEST_MAIN(tst_MessageBox)
#include "tst_messagebox.moc"
