/*
 * Checks how FontTable turns a font name into an installed family with resolve, and into a QFont
 * with fallback families with font. The tests hand the table a fixed list of families, so that
 * their results do not depend on the machine; the last one alone uses the default constructor and
 * skips when the Noto fonts are absent. A name that finds no family gives an empty optional from
 * resolve and a Failure from font.
 */
#include <QFontDatabase>
#include <QTest>

#include "failure.h"
#include "fonttable.h"

using vexa::platform::FontLanguage;
using vexa::platform::FontTable;

class tst_FontTable : public QObject {
    Q_OBJECT

private slots:
    void resolvesFirstInstalledCandidate_data() {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");  // empty: refused
        // The order of this list does not decide the choice: ＫＳ韓国ゴシック takes NanumBarunGothic
        // YetHangul although Noto Sans CJK KR stands before it, so the preference comes from the
        // table.
        const QStringList all{"Noto Sans CJK KR",  "NanumBarunGothic YetHangul",
                              "Noto Serif CJK KR", "IPAGothic",
                              "IPAMincho",         "Noto Sans CJK JP [GOOG]",
                              "Noto Serif CJK JP", "Noto Sans Mono CJK JP"};
        QTest::newRow("標準ハングル") << all << "標準ハングル"
                                      << "Noto Sans CJK KR";
        QTest::newRow("ＫＳ韓国ゴシック") << all << "ＫＳ韓国ゴシック"
                                          << "NanumBarunGothic YetHangul";
        QTest::newRow("ＫＳ韓国ゴシック without Nanum")
            << QStringList{"Noto Sans CJK KR"} << "ＫＳ韓国ゴシック"
            << "Noto Sans CJK KR";
        // Noto Sans CJK KR is installed, yet resolve does not take it for a Mincho name; it joins
        // such a font only as the last family that font() adds.
        QTest::newRow("ＫＳ韓国明朝 without any")
            << QStringList{"Noto Sans CJK KR"} << "ＫＳ韓国明朝"
            << "";
        QTest::newRow("ＭＳ ゴシック") << all << "ＭＳ ゴシック"
                                       << "IPAGothic";
        QTest::newRow("ＭＳ 明朝 falls to Noto") << QStringList{"Noto Serif CJK JP"} << "ＭＳ 明朝"
                                                 << "Noto Serif CJK JP";
        // The list holds "Noto Sans CJK JP [GOOG]": the bracketed tag is ignored in the match and
        // left out of the result.
        QTest::newRow("標準ゴシック with a foundry tag") << all << "標準ゴシック"
                                                         << "Noto Sans CJK JP";
        QTest::newRow("標準明朝 without any") << QStringList{} << "標準明朝"
                                              << "";
        QTest::newRow("FixedSys") << all << "FixedSys"
                                  << "Noto Sans Mono CJK JP";
        QTest::newRow("installed family outside the table") << all << "IPAMincho"
                                                            << "IPAMincho";
        // The match ignores case, but the result keeps the spelling that was asked for, not the
        // installed one.
        QTest::newRow("family names ignore case") << all << "ipamincho"
                                                  << "ipamincho";
        QTest::newRow("family not installed") << all << "Comic Sans MS"
                                              << "";
        QTest::newRow("empty name") << all << ""
                                    << "";
    }
    void resolvesFirstInstalledCandidate() {
        QFETCH(QStringList, installed);
        QFETCH(QString, name);
        QFETCH(QString, family);
        const FontTable table(installed);
        const std::optional<QString> resolved = table.resolve(name);
        // A refusal becomes an empty string here, which is how the rows write it.
        QCOMPARE(resolved.value_or(QString()), family);
    }

    void fixedSysAlwaysResolves() {
        // With the same empty list 標準明朝 is refused above; FixedSys must still give a family name.
        const FontTable table(QStringList{});
        const std::optional<QString> family = table.resolve("FixedSys");
        QVERIFY(family.has_value());
        QVERIFY(!family->isEmpty());
    }

    void fixedSysHasOneSize() {
        const FontTable table(QStringList{"Noto Sans Mono CJK JP"});
        // Sizes above and below are both replaced: 20 and 9 points each come out as 12.
        QCOMPARE(table.font("FixedSys", 20, FontLanguage::Japanese).pointSizeF(), 12.0);
        QCOMPARE(table.font("FixedSys", 9, FontLanguage::Japanese).pointSizeF(), 12.0);
    }

    void fontOfNameEndsInNotoOfItsLanguage_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("families");
        // For a name of the table the language argument gives way to the name's own: asked for as
        // Japanese, this font still ends in the Korean Noto Sans.
        QTest::newRow("ＫＳ韓国明朝") << "ＫＳ韓国明朝" << int(FontLanguage::Japanese)
                                      << QStringList{"Noto Serif CJK KR", "Noto Sans CJK KR"};
        QTest::newRow("ＭＳ ゴシック") << "ＭＳ ゴシック" << int(FontLanguage::Korean)
                                       << QStringList{"IPAGothic", "Noto Sans CJK JP"};
        // The family found is already the Noto font that would be added at the end, so it is
        // listed once.
        QTest::newRow("標準ハングル")
            << "標準ハングル" << int(FontLanguage::Korean) << QStringList{"Noto Sans CJK KR"};
        // A name outside the table has no language of its own, so here the argument picks the
        // Korean fallback.
        QTest::newRow("IPAMincho as a Korean font") << "IPAMincho" << int(FontLanguage::Korean)
                                                    << QStringList{"IPAMincho", "Noto Sans CJK KR"};
    }
    void fontOfNameEndsInNotoOfItsLanguage() {
        QFETCH(QString, name);
        QFETCH(int, language);
        QFETCH(QStringList, families);
        const FontTable table(QStringList{"Noto Sans CJK KR", "Noto Serif CJK KR", "IPAGothic",
                                          "IPAMincho", "Noto Sans CJK JP"});
        const QFont font = table.font(name, 10.5, FontLanguage(language));
        QCOMPARE(font.families(), families);
        QCOMPARE(font.pointSizeF(), 10.5);
    }

    void fontNotInstalledIsRefusedWith380() {
        const FontTable table(QStringList{"IPAGothic"});
        try {
            table.font("ＫＳ韓国ゴシック", 12, FontLanguage::Korean);
            // Reached only when font() returns without throwing; an exception of another type is
            // not caught here and fails the test too.
            QFAIL("a font that is not installed was accepted");
        } catch (const vexa::Failure& failure) {
            QCOMPARE(failure.code(), 380);
        }
    }

    // The fonts this viewer is set up with: fonts-noto-cjk and the IPA fonts.
    void installedFontsOfThisMachineResolve() {
        const FontTable table;
        if (!table.isInstalled("Noto Sans CJK KR")) {
            QSKIP("fonts-noto-cjk is not installed");
        }
        QCOMPARE(table.resolve("標準ハングル").value_or(QString()), QString("Noto Sans CJK KR"));
        QCOMPARE(table.resolve("ＫＳ韓国明朝").value_or(QString()), QString("Noto Serif CJK KR"));
        // Only some family is asked for, since the check at the top established the Korean Noto
        // font and says nothing about which Japanese ones are present.
        QVERIFY(table.resolve("ＭＳ ゴシック").has_value());
    }
};

QTEST_MAIN(tst_FontTable)
#include "tst_fonttable.moc"
