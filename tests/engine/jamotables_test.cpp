/*
 * Checks the tables of romanised letter groups that a Converter cuts words with, and the
 * membership question asked of them. LoadJamoTables fills Initials, Vowels and Finals; the tests
 * pin sizes, some positions and the order of the vowels. CheckJamo takes a letter group and a
 * class name and answers twice, by its return value and in JamoFound. Apart from the loading test,
 * the tests rely on a new Converter having its tables filled already.
 */
#include <gtest/gtest.h>

#include "converter.h"
#include "utf8.h"

namespace {

using vexa::engine::Converter;

TEST(JamoTablesTest, LoadJamoTablesFillsTheThreeTables) {
    Converter converter;
    // Emptied first, so that the sizes below can come only from this call.
    converter.Initials.clear();
    converter.Vowels.clear();
    converter.Finals.clear();
    converter.LoadJamoTables();
    // A wrong size ends the test here, since the indexing below could run past a short table.
    ASSERT_EQ(converter.Initials.size(), 23u);
    ASSERT_EQ(converter.Vowels.size(), 24u);
    ASSERT_EQ(converter.Finals.size(), 48u);
    // The empty initial belongs to First, but to neither First1 nor First2.
    EXPECT_EQ(converter.Initials[0], U"");
    // Slots 13 and 14 are the seam between two classes: h closes First1 and ch opens First2, which
    // runs to jj in slot 22.
    EXPECT_EQ(converter.Initials[13], U"h");
    EXPECT_EQ(converter.Initials[14], U"ch");
    EXPECT_EQ(converter.Initials[22], U"jj");
    EXPECT_EQ(converter.Vowels.front(), U"yae");
    EXPECT_EQ(converter.Vowels[14], U"eui");
    EXPECT_EQ(converter.Vowels.back(), U"i");
    EXPECT_EQ(converter.Finals[14], U"ng");
    EXPECT_EQ(converter.Finals.back(), U"rg");
}

// Within a table, a vowel group that is a prefix of another starting at the same letter comes
// after it: the splitter's tie rule depends on this.
TEST(JamoTablesTest, LongerVowelGroupsComeFirst) {
    Converter converter;
    const auto& vowels = converter.Vowels;
    for (std::size_t shorter = 0; shorter < vowels.size(); ++shorter) {
        for (std::size_t longer = 0; longer < vowels.size(); ++longer) {
            // An entry starts with itself, so the same index is skipped. With eui in slot 14, an
            // entry eu has to stand at 15 or later. A repeated entry fails too, as each copy would
            // have to come before the other.
            if (longer != shorter && vowels[longer].starts_with(vowels[shorter])) {
                EXPECT_LT(longer, shorter) << vexa::toUtf8(vowels[longer]);
            }
        }
    }
}

struct JamoCase {
    const char* name;
    std::u32string text;
    const char* className;
    bool member;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// JamoCase.
void PrintTo(const JamoCase& c, std::ostream* out) {
    *out << c.name;
}

class CheckJamoTest : public testing::TestWithParam<JamoCase> {};

TEST_P(CheckJamoTest, TellsClassMembership) {
    Converter converter;
    // A stale true from an earlier test must not survive the call.
    converter.JamoFound = true;
    const bool result = converter.CheckJamo(GetParam().text, GetParam().className);
    EXPECT_EQ(result, GetParam().member);
    EXPECT_EQ(converter.JamoFound, GetParam().member);
}

// Matching is on whole entries: lth is a final, yet its beginning lt is not. Case counts in both
// arguments, and an unknown class name gives false.
INSTANTIATE_TEST_SUITE_P(JamoTables, CheckJamoTest,
                         testing::Values(JamoCase{"emptyInFirst", U"", "First", true},
                                         JamoCase{"emptyInLast", U"", "Last", true},
                                         JamoCase{"emptyNotInFirst1", U"", "First1", false},
                                         JamoCase{"emptyNotInFirst2", U"", "First2", false},
                                         JamoCase{"ngNotInFirst", U"ng", "First", false},
                                         JamoCase{"ngInLast", U"ng", "Last", true},
                                         JamoCase{"gInFirst1", U"g", "First1", true},
                                         JamoCase{"gInLast", U"g", "Last", true},
                                         JamoCase{"hLastOfFirst1", U"h", "First1", true},
                                         JamoCase{"chInFirst2", U"ch", "First2", true},
                                         JamoCase{"chNotInFirst1", U"ch", "First1", false},
                                         JamoCase{"jjLastOfFirst2", U"jj", "First2", true},
                                         JamoCase{"jjInFirst", U"jj", "First", true},
                                         JamoCase{"capitalKInNoClass", U"K", "First", false},
                                         JamoCase{"capitalKNotInLast", U"K", "Last", false},
                                         JamoCase{"rgLastOfFinals", U"rg", "Last", true},
                                         JamoCase{"lthInLast", U"lth", "Last", true},
                                         JamoCase{"ltNotInLast", U"lt", "Last", false},
                                         JamoCase{"vowelInNoClass", U"a", "First", false},
                                         JamoCase{"unknownClass", U"k", "Initial", false},
                                         JamoCase{"classNameIsCaseSensitive", U"k", "first", false},
                                         JamoCase{"emptyClassName", U"", "", false}),
                         [](const testing::TestParamInfo<JamoCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // each name must be unique within the suite.
                             return std::string(info.param.name);
                         });

}  // namespace
