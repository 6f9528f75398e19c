#include <QTest>
#include <climits>
#include <cstdint>

#include "pagegeometry.h"

using vexa::shell::pageEdge;
using vexa::shell::pageFitsScrollRange;
using vexa::shell::ScrollAxis;
using vexa::shell::scrollAxis;

Q_DECLARE_METATYPE(ScrollAxis)

// The page's geometry in twips: the scroll bar of one axis and the page's edge, computed in 64
// bits for pages whose height, with the margins or at the bar's last value, passes the int range.
class tst_PageGeometry : public QObject {
    Q_OBJECT

private slots:
    void scrollRange_data() {
        QTest::addColumn<qint64>("page");
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("lineHeight");
        QTest::addColumn<ScrollAxis>("expected");
        QTest::newRow("3 lines in a view of 5000")
            << qint64{3 * 348} << 5000 << 348 << ScrollAxis{};
        QTest::newRow("the page and its margins as long as the view")
            << qint64{4800} << 5000 << 348 << ScrollAxis{};
        QTest::newRow("one twips longer than the view")
            << qint64{4801} << 5000 << 348 << ScrollAxis{true, 1, 14};
        QTest::newRow("200 lines of 348")
            << qint64{200 * 348} << 5000 << 348 << ScrollAxis{true, 187, 14};
        // 75,589 lines at 981 points: the page is 2147483490 twips, its margins pass 2^31.
        QTest::newRow("75,589 lines of 28410")
            << qint64{2147483490} << 5000 << 28410 << ScrollAxis{true, 75589, 1};
        // 6,170,930 lines at 12 points.
        QTest::newRow("6,170,930 lines of 348")
            << qint64{2147483640} << 5000 << 348 << ScrollAxis{true, 6170917, 14};
        QTest::newRow("8,000,000 lines of 28410, far beyond 2^31 twips")
            << qint64{8000000} * 28410 << 5000 << 28410 << ScrollAxis{true, 8000000, 1};
        // A line taller than the view pages one line; one just fitting it pages one too.
        QTest::newRow("4 lines of 6000 in a view of 5000")
            << qint64{4 * 6000} << 5000 << 6000 << ScrollAxis{true, 4, 1};
        QTest::newRow("4 lines of 5000 in a view of 5000")
            << qint64{4 * 5000} << 5000 << 5000 << ScrollAxis{true, 4, 1};
        // A range no int holds is held to the int range.
        QTest::newRow("10^15 twips in steps of 1")
            << qint64{1000000000000000} << 5000 << 1 << ScrollAxis{true, INT_MAX, 5000};
    }
    void scrollRange() {
        QFETCH(qint64, page);
        QFETCH(int, view);
        QFETCH(int, lineHeight);
        QFETCH(ScrollAxis, expected);
        const ScrollAxis axis = scrollAxis(page, view, lineHeight);
        QCOMPARE(axis.scrolls, expected.scrolls);
        QCOMPARE(axis.maximum, expected.maximum);
        QCOMPARE(axis.largeChange, expected.largeChange);
    }

    // The page's edge at the bar's value: the view's edge and the margin, less value lines.
    void pageEdgeAtTheValue_data() {
        QTest::addColumn<int>("viewStart");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("lineHeight");
        QTest::addColumn<qint64>("edge");
        QTest::newRow("not scrolled") << 480 << 0 << 348 << qint64{580};
        QTest::newRow("7 lines down") << 480 << 7 << 348 << qint64{580 - 7 * 348};
        QTest::newRow("the last of 75,589 lines of 28410")
            << 480 << 75589 << 28410 << qint64{580} - 2147483490;
        QTest::newRow("the last of 8,000,000 lines of 28410")
            << 480 << 8000000 << 28410 << qint64{-227279999420};
        QTest::newRow("INT_MAX lines of INT_MAX twips")
            << 0 << INT_MAX << INT_MAX << qint64{100} - qint64{INT_MAX} * INT_MAX;
    }
    void pageEdgeAtTheValue() {
        QFETCH(int, viewStart);
        QFETCH(int, value);
        QFETCH(int, lineHeight);
        QFETCH(qint64, edge);
        QCOMPARE(pageEdge(viewStart, value, lineHeight), edge);
    }

    // A page can be shown when a bar of int range reaches its last line from a view of no
    // height: (page + 200) / lineHeight + 1 is at most INT_MAX.
    void pageThatFitsTheScrollRange_data() {
        QTest::addColumn<qint64>("page");
        QTest::addColumn<int>("lineHeight");
        QTest::addColumn<bool>("fits");
        QTest::newRow("75,589 lines of 28410") << qint64{2147483490} << 28410 << true;
        QTest::newRow("8,388,608 lines of 20") << qint64{8388608} * 20 << 20 << true;
        QTest::newRow("8,000,000 lines of 28410") << qint64{8000000} * 28410 << 28410 << true;
        QTest::newRow("INT_MAX - 201 in steps of 1") << qint64{INT_MAX} - 201 << 1 << true;
        QTest::newRow("INT_MAX - 200 in steps of 1") << qint64{INT_MAX} - 200 << 1 << false;
        QTest::newRow("INT_MAX lines of 2") << qint64{INT_MAX} * 2 << 2 << false;
    }
    void pageThatFitsTheScrollRange() {
        QFETCH(qint64, page);
        QFETCH(int, lineHeight);
        QFETCH(bool, fits);
        QCOMPARE(pageFitsScrollRange(page, lineHeight), fits);
    }
};

QTEST_APPLESS_MAIN(tst_PageGeometry)
#include "tst_pagegeometry.moc"
