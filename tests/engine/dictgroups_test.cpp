#include "dictgroups.h"

#include <gtest/gtest.h>

#include <string>

namespace vexa::engine {
namespace {

struct KeyGroupCase {
    std::string name;
    std::u32string key;
    std::u32string searchedGroup;  // empty: searched nowhere
    char32_t searchedAs;           // the first letter the key is searched with
    std::u32string storedGroup;    // empty: no stored key can be written so
};

class KeyGroupTest : public testing::TestWithParam<KeyGroupCase> {};

TEST_P(KeyGroupTest, FilesTheKeyUnderOneGroup) {
    const KeyGroupCase& c = GetParam();
    const KeyGroup searched = lookupGroup(c.key);
    if (c.searchedGroup.empty()) {
        EXPECT_EQ(searched.group, -1);
    } else {
        ASSERT_GE(searched.group, 0);
        EXPECT_TRUE(DICT_GROUPS[searched.group].name == c.searchedGroup);
        EXPECT_EQ(searched.firstLetter, c.searchedAs);
    }
    EXPECT_EQ(storedKeyGroup(c.key), c.storedGroup.empty() ? -1 : groupIndex(c.storedGroup));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyGroupTest,
    testing::Values(
        // The groups of two letters, and the single letter beside each.
        KeyGroupCase{"kka", U"kka", U"kk", U'k', U"kk"},
        KeyGroupCase{"kha", U"kha", U"kh", U'k', U"kh"},
        KeyGroupCase{"ka", U"ka", U"k", U'k', U"k"},
        KeyGroupCase{"jja", U"jja", U"jj", U'j', U"jj"},
        KeyGroupCase{"ja", U"ja", U"j", U'j', U"j"},
        KeyGroupCase{"ssa", U"ssa", U"ss", U's', U"ss"},
        KeyGroupCase{"sa", U"sa", U"s", U's', U"s"},
        KeyGroupCase{"tta", U"tta", U"tt", U't', U"tt"},
        KeyGroupCase{"tha", U"tha", U"th", U't', U"th"},
        KeyGroupCase{"ta", U"ta", U"t", U't', U"t"},
        KeyGroupCase{"ppa", U"ppa", U"pp", U'p', U"pp"},
        KeyGroupCase{"pha", U"pha", U"ph", U'p', U"ph"},
        KeyGroupCase{"pa", U"pa", U"p", U'p', U"p"}, KeyGroupCase{"ra", U"ra", U"r", U'r', U"r"},
        // Groups named by one character, the shortest keys and the last group.
        KeyGroupCase{"cha", U"cha", U"c", U'c', U"c"}, KeyGroupCase{"a", U"a", U"a", U'a', U"a"},
        KeyGroupCase{"Stark", U"*k", U"*", U'*', U"*"}, KeyGroupCase{"zi", U"zi", U"z", U'z', U"z"},
        KeyGroupCase{"Atn", U"@n", U"@", U'@', U"@"},
        KeyGroupCase{"yeongeo", U"yeongeo", U"y", U'y', U"y"},
        // g, b, d and l are searched under k, p, t and r; no stored key begins with them.
        KeyGroupCase{"geul", U"geul", U"k", U'k', U""}, KeyGroupCase{"ba", U"ba", U"p", U'p', U""},
        KeyGroupCase{"li", U"li", U"r", U'r', U""},
        // The two-letter groups are told before the letter is replaced: dda is tda in t, and gh
        // is kh in k, not in kh.
        KeyGroupCase{"dda", U"dda", U"t", U't', U""}, KeyGroupCase{"gha", U"gha", U"k", U'k', U""},
        KeyGroupCase{"bba", U"bba", U"p", U'p', U""},
        // Everything else is searched nowhere.
        KeyGroupCase{"Capital", U"Ka", U"", 0, U""}, KeyGroupCase{"f", U"fa", U"", 0, U""},
        KeyGroupCase{"x", U"xa", U"", 0, U""}, KeyGroupCase{"digit", U"1a", U"", 0, U""},
        KeyGroupCase{"fullwidth", U"ｋa", U"", 0, U""}, KeyGroupCase{"empty", U"", U"", 0, U""}),
    [](const testing::TestParamInfo<KeyGroupCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vexa::engine
