/*
 * Checks how a Converter cuts one romanised word into syllables, or rejects it. The word goes in
 * through CurrentWord and the options through LargeCaseOption and SetArchaicLimits; SplitSyllables
 * takes no arguments and answers through NotKorean and Syllables. The dictionary holds only
 * special keys, which may supply the first syllable of a word that starts with an asterisk. A
 * table of cases pins the cuts, and a last test checks that no letter is lost or added.
 */
#include <gtest/gtest.h>

#include "converter.h"
#include "fixturedictionary.h"
#include "utf8.h"

namespace {

using vexa::engine::Converter;
using Cut = std::vector<std::u32string>;

// Special keys for the prefix rule; everything else in the dictionary stays empty, since the
// splitter consults it for the prefix only.
const std::vector<vexa::test::FixtureEntry> SPECIAL_KEYS = {
    {U"*", 1, U"*s", U"ス"},
    {U"*", 2, U"*sa", U"サ"},
    {U"*", 3, U"*kkkkk", U"ッ"},
    {U"*", vexa::test::lastRow(U"*"), U"*z", U"ᅀ"},  // archaic, hidden while the option is off
};

struct SplitCase {
    const char* name;
    std::u32string word;
    Cut syllables;  // empty: the word is rejected
    // The cases use -1 to accept capitals, which are then folded; with 0 the word Han is rejected.
    int largeCaseOption = 0;
    // Handed to SetArchaicLimits: 0 hides the last row of the asterisk group, so *zhan is
    // rejected, and 1 shows it.
    int oldCharacterOption = 0;
};

void PrintTo(const SplitCase& c, std::ostream* out) {
    *out << c.name;
}

class SyllableSplitterTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SyllableSplitterTest, CutsOrRejects) {
    const SplitCase& c = GetParam();
    Converter converter;
    vexa::test::fillDictionary(converter, SPECIAL_KEYS);
    converter.LargeCaseOption = c.largeCaseOption;
    converter.SetArchaicLimits(c.oldCharacterOption);
    // Left over from an imagined earlier word: a split that appended instead of replacing would
    // keep it and fail the comparison.
    converter.Syllables = {U"stale"};
    converter.CurrentWord = c.word;

    converter.SplitSyllables();

    // The input stays as it was even when capitals are folded: Han is still Han afterwards, while
    // its syllable is han.
    EXPECT_EQ(converter.CurrentWord, c.word);
    EXPECT_EQ(converter.NotKorean, c.syllables.empty());
    // For a rejected word only NotKorean is checked; what Syllables then holds is left open.
    if (!c.syllables.empty()) {
        EXPECT_EQ(converter.Syllables, c.syllables);
    }
}

// Consonants between two vowels are shared out from the right. In akssa the run is kss: ss can
// open a syllable, so k is left as the final, giving ak and ssa. In hangeul ng is no initial, so g
// alone opens geul and n closes han. Five consonants can work, as lthth does in alth and tha, but
// lksss leaves lks, which is no final, and a run of six is rejected. With a prefix, *seoul matches
// *s, and eoul is then cut by itself into eo and ul.
const SplitCase SPLIT_CASES[] = {
    // Words and their syllables, and words that cannot be cut.
    {"hangeul", U"hangeul", {U"han", U"geul"}},
    {"hangang", U"hangang", {U"han", U"gang"}},
    {"pyongyang", U"pyongyang", {U"pyon", U"gyang"}},
    {"kkachi", U"kkachi", {U"kka", U"chi"}},
    {"seoul", U"seoul", {U"seo", U"ul"}},
    {"anyeonghaseyo", U"anyeonghaseyo", {U"a", U"nyeong", U"ha", U"se", U"yo"}},
    {"annyeonghaseyo", U"annyeonghaseyo", {U"an", U"nyeong", U"ha", U"se", U"yo"}},
    {"kamsahamnida", U"kamsahamnida", {U"kam", U"sa", U"ham", U"ni", U"da"}},
    {"hwa", U"hwa", {U"hwa"}},
    {"ttok", U"ttok", {U"ttok"}},
    {"a", U"a", {U"a"}},
    {"ca", U"ca", {}},
    {"ay", U"ay", {}},
    {"kh", U"kh", {}},
    {"hanx", U"hanx", {}},
    // Upper case.
    {"HanWithoutOption", U"Han", {}},
    {"HanWithOption", U"Han", {U"han"}, -1},
    {"HanGeulWithOption", U"HanGeul", {U"han", U"geul"}, -1},
    // Ties between vowel groups that start at the same letter: the longer wins.
    {"yeoNotYeThenO", U"yeo", {U"yeo"}},
    {"waeNotWaThenE", U"wae", {U"wae"}},
    {"euiNotEuThenI", U"eui", {U"eui"}},
    {"haeNotHaThenE", U"hae", {U"hae"}},
    // Consonants between two vowels.
    {"oneConsonantOpensTheNextSyllable", U"hana", {U"ha", U"na"}},
    {"oneConsonantMustBeFirst1", U"aca", {}},
    {"twoLetterInitialWins", U"akssa", {U"ak", U"ssa"}},
    {"noInitialLeavesAFinalThatIsNotLast", U"akca", {}},
    {"fiveConsonants", U"alththa", {U"alth", U"tha"}},
    {"fiveConsonantsWithABadFinal", U"alksssa", {}},
    {"sixConsonants", U"althttha", {}},
    {"firstInitialMustBeFirst", U"ckaka", {}},
    {"ngIsNoInitialOfTheOnlySyllable", U"nga", {}},
    {"ngIsNoInitialBeforeASecondVowel", U"ngaa", {}},
    {"finalOfTheLastSyllable", U"kalk", {U"kalk"}},
    {"badFinalOfTheLastSyllable", U"kalt", {}},
    // The special prefix: longest first, then the rest on its own.
    {"longestPrefixFirst", U"*sarang", {U"*sa", U"rang"}},
    {"shorterPrefix", U"*seoul", {U"*s", U"eo", U"ul"}},
    {"sixCharacterPrefix", U"*kkkkkan", {U"*kkkkk", U"an"}},
    {"prefixWithNothingAfterIt", U"*sa", {}},
    {"prefixMissing", U"*han", {}},
    {"loneSpecialMark", U"*", {}},
    {"digitAfterPrefix", U"*sa1", {}},
    {"atAfterPrefix", U"*sa@", {}},
    {"archaicPrefixHidden", U"*zhan", {}},
    {"archaicPrefixWithOption", U"*zhan", {U"*z", U"han"}, 0, 1},
    {"capitalPrefixWithOption", U"*SAha", {U"*sa", U"ha"}, -1},
    // The letter rule.
    {"empty", U"", {}},
    {"loneBracket", U"[", {}},
    {"digit", U"han1", {}},
    {"f", U"fa", {}},
    {"q", U"qa", {}},
    {"v", U"va", {}},
    {"z", U"za", {}},
    {"at", U"@a", {}},
    {"fullWidthLetter", U"ｈａｎ", {}},
};

INSTANTIATE_TEST_SUITE_P(SyllableSplitter, SyllableSplitterTest, testing::ValuesIn(SPLIT_CASES),
                         [](const testing::TestParamInfo<SplitCase>& info) {
                             return std::string(info.param.name);
                         });

// The syllables joined in order give back the lower-cased word.
TEST(SyllableSplitterJoinTest, SyllablesJoinToTheFoldedWord) {
    Converter converter;
    vexa::test::fillDictionary(converter, SPECIAL_KEYS);
    // Needed for AnnyeongHaseyo, which would be rejected for its capitals otherwise.
    converter.LargeCaseOption = -1;
    // One converter serves all three words, so each split must replace the syllables of the one
    // before. The last word has five consonants, lthtt, between its vowels.
    for (const std::u32string word : {U"AnnyeongHaseyo", U"*sarang", U"kkwaelthtteu"}) {
        converter.CurrentWord = word;
        converter.SplitSyllables();
        ASSERT_FALSE(converter.NotKorean) << vexa::toUtf8(word);
        std::u32string joined;
        for (const auto& syllable : converter.Syllables) {
            joined += syllable;
        }
        std::u32string folded = word;
        for (auto& c : folded) {
            // Folds ASCII capitals only, so the asterisk passes through unchanged.
            c = (c >= U'A' && c <= U'Z') ? c + (U'a' - U'A') : c;
        }
        EXPECT_EQ(joined, folded);
    }
}

}  // namespace
