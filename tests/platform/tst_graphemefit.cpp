#include <QFontMetricsF>
#include <QTest>

#include "fonttable.h"
#include "graphemefit.h"

using vexa::platform::fittingLength;
using vexa::platform::FontLanguage;
using vexa::platform::FontTable;

// A line of the printer breaks between characters as the reader sees them: an archaic
// syllable written as a jamo sequence, a character outside the Basic Multilingual Plane and a
// kana with its combining mark are each one character, however many UTF-16 units they take.
class tst_GraphemeFit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (!FontTable().resolve("標準ハングル")) {
            QSKIP("Noto Sans CJK KR (fonts-noto-cjk) is not installed");
        }
    }

    void breaksOnlyBetweenCharacters_data() {
        QTest::addColumn<QString>("character");  // repeated to make the text
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("roomFor");  // the room holds this many and part of the next
        QTest::addColumn<bool>("atLineStart");
        QTest::addColumn<int>("expected");                                  // characters that fit
        const QString archaic = QString::fromUtf16(u"\u1100\u119E\u11AB");  // initial, vowel, final
        const QString archaicOpen = QString::fromUtf16(u"\u1109\u119E");
        const QString surrogates = QString::fromUcs4(U"\U0002000B");
        const QString combined = QString::fromUtf16(u"\u304B\u309A");
        QTest::newRow("archaic syllables with finals") << archaic << 6 << 3 << false << 3;
        QTest::newRow("archaic syllables without finals") << archaicOpen << 6 << 2 << false << 2;
        QTest::newRow("surrogate pairs") << surrogates << 6 << 4 << false << 4;
        QTest::newRow("a kana with a combining mark") << combined << 5 << 2 << false << 2;
        QTest::newRow("modern syllables") << QString("가") << 8 << 5 << false << 5;
        QTest::newRow("nothing fits after other text") << archaic << 3 << 0 << false << 0;
        // A full-width font draws part of a syllable as wide as the whole one: what a line that
        // starts empty must take shows where a break may fall.
        QTest::newRow("a line start takes a whole archaic syllable")
            << archaic << 3 << 0 << true << 1;
        QTest::newRow("a line start takes a whole open archaic syllable")
            << archaicOpen << 3 << 0 << true << 1;
        QTest::newRow("a line start takes a whole surrogate pair")
            << surrogates << 3 << 0 << true << 1;
        QTest::newRow("a line start takes a kana with its mark") << combined << 3 << 0 << true << 1;
        QTest::newRow("all fits") << archaic << 4 << 4 << false << 4;
        QTest::newRow("empty text") << QString() << 0 << 0 << true << 0;
    }
    void breaksOnlyBetweenCharacters() {
        QFETCH(QString, character);
        QFETCH(int, count);
        QFETCH(int, roomFor);
        QFETCH(bool, atLineStart);
        QFETCH(int, expected);
        const QFontMetricsF metrics(FontTable().font("標準ハングル", 12, FontLanguage::Korean));
        const QString text = character.repeated(count);
        const double held = metrics.horizontalAdvance(character.repeated(roomFor));
        const double next = metrics.horizontalAdvance(character.repeated(roomFor + 1)) - held;
        const double room = roomFor < count ? held + 0.4 * next : held + 1;
        QCOMPARE(fittingLength(text, room, metrics, atLineStart), expected * character.size());
    }
};

QTEST_MAIN(tst_GraphemeFit)
#include "tst_graphemefit.moc"
