/*
 * Checks how the letter table turns syllables into Latin spellings and back, using the committed
 * romanization. Canonical and alternate keys go from a Hangul syllable to its spellings,
 * composeSyllable goes from a spelling to text, and compatibilityLetters lists the spellings of
 * single letters. The tests read one shared table and compare UTF-8 text, so their expectations
 * change with the romanization file.
 */
#include <gtest/gtest.h>

#include <string>

#include "lettertable.h"
#include "testnames.h"
#include "utf8.h"

namespace vexa::dictgen {
namespace {

// Loaded on the first call and shared by the tests; being const, it can't carry changes from one
// test to another.
const LetterTable& table() {
    static const LetterTable letters = LetterTable::load(VEXA_DATA_DIR "/romanization.txt");
    return letters;
}

struct KeyCase {
    const char* syllable;
    const char* canonical;
};

class CanonicalKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(CanonicalKeyTest, SpellsEveryLetterCanonically) {
    const std::u32string syllable = fromUtf8(GetParam().syllable);
    // Only the first code point is used, so the syllables in the cases must be single precomposed
    // characters.
    EXPECT_EQ(toUtf8(table().canonicalKey(syllable.front())), GetParam().canonical);
}

// 값 is k, a and the cluster ps, giving kaps. 아 is just a, because an initial ㅇ isn't spelled.
INSTANTIATE_TEST_SUITE_P(
    Syllables, CanonicalKeyTest,
    testing::Values(KeyCase{"가", "ka"}, KeyCase{"한", "han"}, KeyCase{"글", "keul"},
                    KeyCase{"아", "a"}, KeyCase{"의", "eui"}, KeyCase{"외", "oe"},
                    KeyCase{"원", "weon"}, KeyCase{"뭘", "mweol"}, KeyCase{"뷁", "pwelk"},
                    KeyCase{"값", "kaps"}, KeyCase{"앉", "anj"}, KeyCase{"핥", "halth"},
                    KeyCase{"짜", "jja"}, KeyCase{"쾅", "khwang"}, KeyCase{"힣", "hih"}),
    [](const auto& info) { return test::keyTestName(info.param.canonical); });

// 궐 has two spellings for its vowel, weo and wo, and two for its final, l and r. Of the four
// combinations the canonical kweol is left out, and the final changes fastest in the order of the
// rest. 가 gives nothing, since an initial k is not offered as g.
TEST(AlternateKeysTest, ComeFromTheVowelAndTheFinalOnly) {
    const auto alternates = [](const char* syllable) {
        std::string joined;
        for (const std::u32string& key : table().alternateKeys(fromUtf8(syllable).front())) {
            joined += (joined.empty() ? "" : " ") + toUtf8(key);
        }
        return joined;
    };
    EXPECT_EQ(alternates("원"), "won");
    EXPECT_EQ(alternates("의"), "yi");
    EXPECT_EQ(alternates("왼"), "woen");
    EXPECT_EQ(alternates("국"), "kug");
    EXPECT_EQ(alternates("닭"), "talg tark targ");
    EXPECT_EQ(alternates("궐"), "kweor kwol kwor");
    EXPECT_EQ(alternates("가"), "");
    EXPECT_EQ(alternates("강"), "");
}

struct ComposeCase {
    const char* spelling;
    const char* text;
};

class ComposeSyllableTest : public testing::TestWithParam<ComposeCase> {};

TEST_P(ComposeSyllableTest, GivesPrecomposedOrConjoiningText) {
    EXPECT_EQ(toUtf8(table().composeSyllable(fromUtf8(GetParam().spelling))), GetParam().text);
}

// Modern letters give one precomposed syllable, while @, z or a final ng turns the whole syllable
// into conjoining jamo. There an unspelled initial still needs its own character, so @ becomes
// U+110B and U+119E. A spelling with letters left over, or without a vowel, gives empty text.
INSTANTIATE_TEST_SUITE_P(
    Spellings, ComposeSyllableTest,
    testing::Values(ComposeCase{"han", "한"}, ComposeCase{"a", "아"}, ComposeCase{"weon", "원"},
                    ComposeCase{"kheo", "커"}, ComposeCase{"h@n", "\u1112\u119E\u11AB"},
                    ComposeCase{"@", "\u110B\u119E"}, ComposeCase{"h@i", "\u1112\u11A1"},
                    ComposeCase{"zi", "\u1140\u1175"}, ComposeCase{"k@z", "\u1100\u119E\u11EB"},
                    // the final ng is the old ㆁ, in a syllable of modern letters too
                    ComposeCase{"zyeong", "\u1140\u1167\u11F0"},
                    ComposeCase{"s@ng", "\u1109\u119E\u11F0"},
                    ComposeCase{"jang", "\u110C\u1161\u11F0"},
                    ComposeCase{"ang", "\u110B\u1161\u11F0"},
                    // not one syllable
                    ComposeCase{"hanx", ""}, ComposeCase{"kh", ""}, ComposeCase{"hana", ""}),
    [](const auto& info) { return test::keyTestName(info.param.spelling); });

TEST(CompatibilityLettersTest, SpellEachModernLetterByItsInitialThenItsFinal) {
    const auto letters = table().compatibilityLetters();
    // 51 is 30 different consonants and 21 vowels.
    ASSERT_EQ(letters.size(), 51u);
    // Joins the spellings of all entries for the letter, so a letter listed twice would show its
    // spellings doubled.
    const auto spellingsOf = [&](char32_t letter) {
        std::string joined;
        for (const auto& [c, spellings] : letters) {
            if (c == letter) {
                for (const std::u32string& s : spellings) {
                    joined += (joined.empty() ? "" : " ") + toUtf8(s);
                }
            }
        }
        return joined;
    };
    // k serves ㄱ as initial and as final but is listed once.
    EXPECT_EQ(spellingsOf(U'ㄱ'), "k g");
    EXPECT_EQ(spellingsOf(U'ㄹ'), "r l");
    EXPECT_EQ(spellingsOf(U'ㅇ'), "ng");
    EXPECT_EQ(spellingsOf(U'ㄺ'), "lk lg rk rg");
    EXPECT_EQ(spellingsOf(U'ㅢ'), "eui yi");
    EXPECT_EQ(spellingsOf(U'ㅣ'), "i");
}

}  // namespace
}  // namespace vexa::dictgen
