#include <gtest/gtest.h>

#include "converter.h"
#include "dictgroups.h"
#include "fixturedictionary.h"

namespace {

using vexa::engine::Converter;
using vexa::test::lastModernRow;
using vexa::test::lastRow;

const std::vector<vexa::test::FixtureEntry> ENTRIES = {
    {U"k", 1, U"keul", U"글"},
    {U"k", 2, U"kamsaha", U"감사하"},     // 7 characters: searched
    {U"k", 3, U"kamsahap", U"감사합"},    // 8 characters: never found
    {U"k", 4, U"kh", U"k-group kh"},      // g followed by h is searched here, as kh
    {U"k", 5, U"kａ", U"full-width ａ"},  // a key that is not all ASCII
    {U"k", 6, U"kａ", U"second kａ"},
    {U"kh", 1, U"kha", U"카"},
    {U"kk", 1, U"kka", U"까"},
    {U"r", 1, U"ri", U"리"},
    {U"t", 1, U"tda", U"t-group tda"},
    {U"tt", 1, U"tda", U"tt-group tda"},
    {U"tt", 2, U"tta", U"따"},
    {U"th", 1, U"tha", U"타"},
    {U"p", 1, U"pa", U"바"},
    {U"pp", 1, U"ppa", U"빠"},
    {U"ph", 1, U"pha", U"파"},
    {U"j", 1, U"ja", U"자"},
    {U"jj", 1, U"jja", U"짜"},
    {U"s", 1, U"sa", U"사"},
    {U"ss", 1, U"ssa", U"싸"},
    {U"a", 1, U"a", U"아"},
    {U"*", 1, U"*ha", U"ハ"},
    {U"m", 3, U"ma", U"마"},
    {U"m", 7, U"ma", U"second ma"},       // a repeated key: the earlier row wins
    {U"n", 1, U"na", U""},                // an empty value is no entry
    {U"y", lastRow(U"y"), U"ya", U"야"},  // a group without archaic rows is searched whole
    {U"k", lastModernRow(U"k"), U"kyeo", U"겨"},
    {U"k", lastModernRow(U"k") + 1, U"karae", U"ᄀᆞ래"},  // first archaic row of group k
    {U"u", lastRow(U"u"), U"ueu", U"ᄋᆖ"},
    {U"z", 1, U"za", U"ᅀᅡ"},
    {U"@", lastRow(U"@"), U"@a", U"ᄋᆞ"},
};

struct LookupCase {
    const char* name;
    std::u32string key;
    std::u32string value;  // empty: not found
    int largeCaseOption = 0;
    int oldCharacterOption = 0;
};

void PrintTo(const LookupCase& c, std::ostream* out) {
    *out << c.name;
}

class LookupWordTest : public testing::TestWithParam<LookupCase> {};

TEST_P(LookupWordTest, FindsTheValueOrNothing) {
    const LookupCase& c = GetParam();
    Converter converter;
    vexa::test::fillDictionary(converter, ENTRIES);
    converter.LargeCaseOption = c.largeCaseOption;
    converter.SetArchaicLimits(c.oldCharacterOption);
    converter.LookupResult = U"stale";
    converter.CurrentWord = c.key;

    converter.LookupWord();

    EXPECT_EQ(converter.LookupResult, c.value);
    EXPECT_EQ(converter.CurrentWord, c.key);
}

const LookupCase LOOKUP_CASES[] = {
    {"keul", U"keul", U"글"},
    {"geulSharesTheRowOfKeul", U"geul", U"글"},
    {"GeulWithoutOption", U"Geul", U""},
    {"GeulWithOption", U"Geul", U"글", -1},
    {"KEULWithOption", U"KEUL", U"글", -1},
    {"ri", U"ri", U"리"},
    {"liSharesTheRowOfRi", U"li", U"리"},
    {"ddaIsSearchedAsTdaInGroupT", U"dda", U"t-group tda"},
    {"tdaInGroupT", U"tda", U"t-group tda"},
    {"tta", U"tta", U"따"},
    {"thaInGroupTh", U"tha", U"타"},
    {"dhaIsSearchedAsThaInGroupT", U"dha", U""},
    {"khaInGroupKh", U"kha", U"카"},
    {"ghIsSearchedAsKhInGroupK", U"gh", U"k-group kh"},
    {"ghaNotInGroupKh", U"gha", U""},
    {"kka", U"kka", U"까"},
    {"baSharesTheRowOfPa", U"ba", U"바"},
    {"ppa", U"ppa", U"빠"},
    {"pha", U"pha", U"파"},
    {"ja", U"ja", U"자"},
    {"jja", U"jja", U"짜"},
    {"sa", U"sa", U"사"},
    {"ssa", U"ssa", U"싸"},
    {"a", U"a", U"아"},
    {"specialKey", U"*ha", U"ハ"},
    {"sevenCharacters", U"kamsaha", U"감사하"},
    {"sevenCharactersInG", U"gamsaha", U"감사하"},
    {"eightCharacters", U"kamsahap", U""},
    {"eightCharactersWithOptions", U"kamsahap", U"", -1, 1},
    {"repeatedKeyEarlierRowWins", U"ma", U"마"},
    {"emptyValueIsNotFound", U"na", U""},
    {"missingKey", U"mo", U""},
    {"emptyKey", U"", U""},
    {"lastRowOfGroupWithoutArchaicRows", U"ya", U"야"},
    {"lastModernRow", U"kyeo", U"겨"},
    {"archaicRowHidden", U"karae", U""},
    {"archaicRowInGHidden", U"garae", U""},
    {"archaicRowWithOption", U"karae", U"ᄀᆞ래", 0, 1},
    {"archaicRowInGWithOption", U"garae", U"ᄀᆞ래", 0, 1},
    {"archaicTailOfU", U"ueu", U""},
    {"archaicTailOfUWithOption", U"ueu", U"ᄋᆖ", 0, 1},
    {"groupZHidden", U"za", U""},
    {"groupZWithOption", U"za", U"ᅀᅡ", 0, 1},
    {"groupAtHidden", U"@a", U""},
    {"groupAtWithOption", U"@a", U"ᄋᆞ", 0, 1},
    {"f", U"fa", U""},
    {"q", U"qa", U""},
    {"v", U"va", U""},
    {"x", U"xa", U""},
    {"digit", U"1a", U""},
    {"loneBracket", U"[", U""},
    {"fullWidthLetter", U"ｋａ", U"", -1},
    {"nonAsciiKeyEarlierRowWins", U"kａ", U"full-width ａ"},
    {"nonAsciiKeyInG", U"gａ", U"full-width ａ"},
    {"nonAsciiKeyWithOption", U"Kａ", U"full-width ａ", -1},
};

INSTANTIATE_TEST_SUITE_P(Dictionary, LookupWordTest, testing::ValuesIn(LOOKUP_CASES),
                         [](const testing::TestParamInfo<LookupCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(SetArchaicLimitsTest, HidesTheArchaicTailsOnlyWhileTheOptionIsOff) {
    Converter converter;
    converter.SetArchaicLimits(0);
    int hidden = 0;
    for (std::size_t g = 0; g < vexa::engine::DICT_GROUPS.size(); ++g) {
        EXPECT_EQ(converter.ArchaicCount[g], vexa::engine::DICT_GROUPS[g].archaicRows);
        hidden += converter.ArchaicCount[g];
    }
    EXPECT_EQ(hidden, 257);
    for (const int on : {1, -1}) {
        converter.SetArchaicLimits(on);
        for (const int count : converter.ArchaicCount) {
            EXPECT_EQ(count, 0);
        }
    }
}

TEST(DictionaryShapeTest, GroupsHoldTheRowsOfTheDataFiles) {
    Converter converter;
    std::size_t rows = 0;
    for (std::size_t g = 0; g < vexa::engine::DICT_GROUPS.size(); ++g) {
        EXPECT_EQ(converter.DictGroup[g].size(),
                  static_cast<std::size_t>(vexa::engine::DICT_GROUPS[g].rows) + 1);
        rows += converter.DictGroup[g].size() - 1;
    }
    EXPECT_EQ(rows, static_cast<std::size_t>(vexa::engine::DICT_ITEM_COUNT));
}

// Row 0 exists but is never searched.
TEST(DictionaryShapeTest, RowZeroIsNeverSearched) {
    Converter converter;
    converter.DictGroup[vexa::test::fixtureGroupIndex(U"m")][0] = {U"ma", U"마"};
    converter.indexDictionary();
    converter.CurrentWord = U"ma";
    converter.LookupWord();
    EXPECT_EQ(converter.LookupResult, U"");
}

}  // namespace
