// Every archaic value of the committed dictionary, shaped with the installed Korean fonts the
// font table resolves: each syllable must come out as one block of the font, with no missing
// glyph, no glyph from another font and the advance of one precomposed syllable.

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include "converter.h"
#include "datafiles.h"
#include "dictgroups.h"
#include "fonttable.h"
#include "qtext.h"
#include "recordingmessages.h"

using vexa::platform::FontTable;

namespace {

struct ArchaicValue {
    QString key;
    QString value;
};

// A syllable starts at a precomposed syllable, at an initial jamo, or at a letter standing
// alone (a compatibility jamo); vowel and final jamo go on with the syllable before them.
bool startsSyllable(char16_t c) {
    const bool vowelOrFinal = (c >= 0x1160 && c <= 0x11FF) || (c >= 0xD7B0 && c <= 0xD7FF);
    return !vowelOrFinal;
}

QList<qsizetype> syllableStarts(const QString& value) {
    QList<qsizetype> starts;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (startsSyllable(value[i].unicode())) {
            starts.append(i);
        }
    }
    return starts;
}

QList<qsizetype> graphemeStarts(const QString& value) {
    QList<qsizetype> starts;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, value);
    for (qsizetype at = 0; at >= 0 && at < value.size(); at = finder.toNextBoundary()) {
        starts.append(at);
    }
    return starts;
}

// The glyphs of text laid out in one call in font, as the drawing surface draws a value.
struct Shaped {
    double advance = 0;
    int glyphs = 0;
    int missing = 0;
    QStringList foreignFamilies;
};

Shaped shape(const QString& text, const QFont& font, const QString& family) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    Shaped shaped;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        if (raw.familyName() != family) {
            shaped.foreignFamilies.append(raw.familyName());
        }
        const QList<quint32> indexes = run.glyphIndexes();
        for (const QPointF& advance : raw.advancesForGlyphIndexes(indexes)) {
            shaped.advance += advance.x();
        }
        shaped.glyphs += static_cast<int>(indexes.size());
        shaped.missing += static_cast<int>(indexes.count(0));
    }
    return shaped;
}

}  // namespace

class tst_ArchaicShaping : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        vexa::engine::Converter converter;
        vexa::test::RecordingMessages messages;
        QVERIFY(vexa::pipeline::LoadDataFiles(converter, VEXA_DATA_DIR, messages));
        for (std::size_t g = 0; g < vexa::engine::DICT_GROUPS.size(); ++g) {
            const auto& shape = vexa::engine::DICT_GROUPS[g];
            for (int r = shape.rows - shape.archaicRows + 1; r <= shape.rows; ++r) {
                const auto& row = converter.DictGroup[g][static_cast<std::size_t>(r)];
                values.append(
                    {vexa::platform::toQString(row.key), vexa::platform::toQString(row.value)});
            }
        }
        QCOMPARE(values.size(), 257);
    }

    // Unicode's own rule, whatever the font: a stray vowel or final would make a cluster of
    // its own, and two syllables run together would make one.
    void everySyllableIsOneGraphemeCluster() {
        for (const ArchaicValue& entry : values) {
            QCOMPARE(graphemeStarts(entry.value), syllableStarts(entry.value));
        }
    }

    void everyValueComposesInTheFont_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("標準ハングル") << "標準ハングル";
        QTest::newRow("ＫＳ韓国明朝") << "ＫＳ韓国明朝";
        QTest::newRow("ＫＳ韓国ゴシック") << "ＫＳ韓国ゴシック";
    }
    void everyValueComposesInTheFont() {
        QFETCH(QString, name);
        const std::optional<QString> family = FontTable().resolve(name);
        if (!family) {
            QSKIP(qPrintable(name + " resolves to no installed font (fonts-noto-cjk is missing)"));
        }
        QFont font(*family);
        font.setPointSize(12);
        font.setStyleStrategy(QFont::NoFontMerging);  // a missing glyph must show as glyph 0
        const Shaped block = shape(QStringLiteral("가"), font, *family);
        QCOMPARE(block.missing, 0);
        QVERIFY(block.advance > 0);

        int failures = 0;
        for (const ArchaicValue& entry : values) {
            const QList<qsizetype> starts = syllableStarts(entry.value);
            const Shaped whole = shape(entry.value, font, *family);
            QStringList faults;
            if (whole.missing > 0) {
                faults << QString("%1 missing glyphs").arg(whole.missing);
            }
            if (!whole.foreignFamilies.isEmpty()) {
                faults << "glyphs from " + whole.foreignFamilies.join(", ");
            }
            // jamo drawn side by side instead of composed take one advance each
            if (qAbs(whole.advance - block.advance * starts.size()) > 0.5) {
                faults << QString("advance %1 for %2 syllables of %3")
                              .arg(whole.advance)
                              .arg(starts.size())
                              .arg(block.advance);
            }
            for (qsizetype s = 0; s < starts.size(); ++s) {
                const qsizetype end = s + 1 < starts.size() ? starts[s + 1] : entry.value.size();
                const QString syllable = entry.value.mid(starts[s], end - starts[s]);
                if (qAbs(shape(syllable, font, *family).advance - block.advance) > 0.5) {
                    faults << "the syllable " + syllable + " is not one block";
                }
            }
            if (!faults.isEmpty()) {
                ++failures;
                qWarning("%s %s in %s: %s", qPrintable(entry.key), qPrintable(entry.value),
                         qPrintable(*family), qPrintable(faults.join("; ")));
            }
        }
        QCOMPARE(failures, 0);
    }

private:
    QList<ArchaicValue> values;
};

QTEST_MAIN(tst_ArchaicShaping)
#include "tst_archaicshaping.moc"
