#include <QScrollBar>
#include <QTest>

#include "keyscroll.h"

class tst_KeyScroll : public QObject {
    Q_OBJECT

private slots:
    void movesTheBars_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("horizontal");  // values before: 5 and 10
        QTest::addColumn<int>("vertical");
        const Qt::KeyboardModifiers none = Qt::NoModifier;
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        const Qt::KeyboardModifiers alt = Qt::AltModifier;
        const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
        // One row for each row of the keyboard table, in its order, with a variant after a row
        // where other modifiers must not change it.
        QTest::newRow("Home") << int(Qt::Key_Home) << none << 0 << 10;
        QTest::newRow("End") << int(Qt::Key_End) << none << 8 << 10;
        QTest::newRow("Shift+End") << int(Qt::Key_End) << shift << 8 << 10;
        QTest::newRow("Alt+PageUp") << int(Qt::Key_PageUp) << alt << 2 << 10;
        QTest::newRow("Alt+PageDown") << int(Qt::Key_PageDown) << alt << 8 << 10;
        QTest::newRow("Left") << int(Qt::Key_Left) << none << 4 << 10;
        QTest::newRow("Right") << int(Qt::Key_Right) << none << 6 << 10;
        QTest::newRow("Ctrl+Right") << int(Qt::Key_Right) << ctrl << 6 << 10;
        QTest::newRow("Ctrl+Home") << int(Qt::Key_Home) << ctrl << 5 << 0;
        QTest::newRow("Ctrl+End") << int(Qt::Key_End) << ctrl << 5 << 20;
        QTest::newRow("Up") << int(Qt::Key_Up) << none << 5 << 8;
        QTest::newRow("Down") << int(Qt::Key_Down) << none << 5 << 12;
        QTest::newRow("Alt+Down") << int(Qt::Key_Down) << alt << 5 << 12;
        QTest::newRow("PageUp") << int(Qt::Key_PageUp) << none << 5 << 3;
        QTest::newRow("PageDown") << int(Qt::Key_PageDown) << none << 5 << 17;
        QTest::newRow("Ctrl+PageDown") << int(Qt::Key_PageDown) << ctrl << 5 << 17;
        QTest::newRow("Enter") << int(Qt::Key_Return) << none << 5 << 10;
    }
    void movesTheBars() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, horizontal);
        QFETCH(int, vertical);
        QScrollBar h(Qt::Horizontal);
        h.setRange(0, 8);
        h.setPageStep(3);
        h.setSingleStep(1);
        h.setValue(5);
        QScrollBar v(Qt::Vertical);
        v.setRange(0, 20);
        v.setPageStep(7);
        v.setSingleStep(2);
        v.setValue(10);
        const bool scrolled = vexa::ui::ScrollByKey(key, modifiers, h, v);
        QCOMPARE(scrolled, key != Qt::Key_Return);
        QCOMPARE(h.value(), horizontal);
        QCOMPARE(v.value(), vertical);
    }

    // Moves past either end stop at Min and Max.
    void clampsAtTheEnds_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("expected");
        QTest::newRow("PageUp near Min")
            << int(Qt::Key_PageUp) << Qt::KeyboardModifiers() << 2 << 0;
        QTest::newRow("PageDown near Max")
            << int(Qt::Key_PageDown) << Qt::KeyboardModifiers() << 19 << 20;
        QTest::newRow("Up at Min") << int(Qt::Key_Up) << Qt::KeyboardModifiers() << 1 << 0;
        QTest::newRow("Down near Max") << int(Qt::Key_Down) << Qt::KeyboardModifiers() << 19 << 20;
    }
    void clampsAtTheEnds() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, start);
        QFETCH(int, expected);
        QScrollBar h(Qt::Horizontal);
        QScrollBar v(Qt::Vertical);
        v.setRange(0, 20);
        v.setPageStep(7);
        v.setSingleStep(2);
        v.setValue(start);
        vexa::ui::ScrollByKey(key, modifiers, h, v);
        QCOMPARE(v.value(), expected);
    }

    // After a clear both ranges are empty: no key moves anything.
    void emptyRangesStayPut() {
        QScrollBar h(Qt::Horizontal);
        QScrollBar v(Qt::Vertical);
        h.setRange(0, 0);
        v.setRange(0, 0);
        for (int key : {Qt::Key_End, Qt::Key_PageDown, Qt::Key_Down, Qt::Key_Right}) {
            vexa::ui::ScrollByKey(key, Qt::ControlModifier, h, v);
            QCOMPARE(h.value(), 0);
            QCOMPARE(v.value(), 0);
        }
    }
};

QTEST_MAIN(tst_KeyScroll)
#include "tst_keyscroll.moc"
