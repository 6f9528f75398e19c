/*
 * Checks the two halves of the help page generator: putting generated sections between markers in
 * a page, and producing the HTML tables that go there. The marker tests compare whole pages and
 * expect a runtime_error for a page whose markers don't match the sections. The table tests search
 * the produced HTML as text with regular expressions, so they depend on its exact tags and
 * attributes. Letter tables come from the committed romanization, special key tables from a short
 * list made in the test.
 */
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "dictionarysources.h"
#include "helppage.h"
#include "lettertable.h"

namespace vexa::helpgen {
namespace {

// The keys are the names that stand in the markers. A page passes only if it marks both sections,
// once each, and no others.
const std::map<std::string, std::string> SECTIONS{
    {"letters", "<p>L</p>\n"},
    {"starkeys", "<p>S</p>\n"},
};

TEST(FillGeneratedSectionsTest, ReplacesOnlyTheTextBetweenTheMarkers) {
    // Covers a section with old text over several lines and one whose markers touch. Both must end
    // up with the begin marker, a line break, the new text and the end marker.
    const std::string page =
        "<h2>a</h2>\n<!-- begin generated letters -->\nold\ntext\n<!-- end generated letters -->\n"
        "<p>between</p>\n<!-- begin generated starkeys --><!-- end generated starkeys -->\n";
    const std::string filled = fillGeneratedSections(page, SECTIONS);
    EXPECT_EQ(filled,
              "<h2>a</h2>\n<!-- begin generated letters -->\n<p>L</p>\n"
              "<!-- end generated letters -->\n<p>between</p>\n"
              "<!-- begin generated starkeys -->\n<p>S</p>\n<!-- end generated starkeys -->\n");
    // Filling a filled page changes nothing, so the regeneration check can compare pages.
    EXPECT_EQ(fillGeneratedSections(filled, SECTIONS), filled);
}

// The name becomes part of the test's name, so it must be unique and hold only letters and digits.
struct BrokenPage {
    const char* name;
    const char* page;
};

class BrokenPageTest : public testing::TestWithParam<BrokenPage> {};

TEST_P(BrokenPageTest, IsRefused) {
    EXPECT_THROW(fillGeneratedSections(GetParam().page, SECTIONS), std::runtime_error);
}

// Each page departs from a valid one in a single way, so a case tells which check is gone when it
// stops throwing. UnknownSection, for example, fills both known sections properly and fails only
// for the third.
INSTANTIATE_TEST_SUITE_P(
    Markers, BrokenPageTest,
    testing::Values(BrokenPage{"SectionWithoutMarkers",
                               "<!-- begin generated letters --><!-- end generated letters -->"},
                    BrokenPage{"NoEndMarker",
                               "<!-- begin generated letters -->\n<!-- begin generated starkeys -->"
                               "<!-- end generated starkeys -->"},
                    BrokenPage{"EndMarkerOfAnotherSection",
                               "<!-- begin generated letters --><!-- end generated starkeys -->"
                               "<!-- begin generated starkeys --><!-- end generated starkeys -->"},
                    BrokenPage{"UnknownSection",
                               "<!-- begin generated letters --><!-- end generated letters -->"
                               "<!-- begin generated starkeys --><!-- end generated starkeys -->"
                               "<!-- begin generated vowels --><!-- end generated vowels -->"},
                    BrokenPage{"SectionMarkedTwice",
                               "<!-- begin generated letters --><!-- end generated letters -->"
                               "<!-- begin generated starkeys --><!-- end generated starkeys -->"
                               "<!-- begin generated letters --><!-- end generated letters -->"},
                    BrokenPage{"StrayEndMarker",
                               "<!-- end generated letters --><!-- begin generated letters -->"
                               "<!-- end generated letters --><!-- begin generated starkeys -->"
                               "<!-- end generated starkeys -->"},
                    BrokenPage{"UnclosedBeginMarker", "<!-- begin generated letters"}),
    [](const auto& info) { return std::string(info.param.name); });

// The cells of the table row that begins with the letter, tags removed, joined with " | ".
std::string rowOf(const std::string& html, const std::string& letter) {
    const std::string start = "<tr><td class=\"letter\" align=\"center\">" + letter + "</td>";
    const std::size_t begin = html.find(start);
    if (begin == std::string::npos) {
        // Matches no expected row, so a missing letter shows up as a readable difference instead
        // of an exception from substr.
        return "(no row)";
    }
    // Both finds give positions in the whole page, so the length is the end minus the start of the
    // row minus the matched prefix: with the row at 100, a prefix of 50 and its end tag at 200, 50
    // characters remain. The letter's own cell is thus left out of the result.
    const std::string row =
        html.substr(begin + start.size(), html.find("</tr>", begin) - begin - start.size());
    std::string cells;
    // The lazy group stops at the nearest closing tag; a greedy one would take all the cells of
    // the row as one. The regex and the row are named variables because the iterator refers to
    // both while the loop runs.
    const std::regex cell("<td[^>]*>(.*?)</td>");
    for (auto it = std::sregex_iterator(row.begin(), row.end(), cell); it != std::sregex_iterator();
         ++it) {
        // Group 1 is the inside of the cell, from which inner tags such as code are then stripped.
        // An empty cell after the first still adds its separator, which is why expected rows can
        // hold two separators with nothing between.
        cells += (cells.empty() ? "" : " | ") +
                 std::regex_replace((*it)[1].str(), std::regex("<[^>]*>"), "");
    }
    return cells;
}

struct LetterRow {
    const char* name;
    const char* letter;
    const char* cells;
};

class LetterTablesTest : public testing::TestWithParam<LetterRow> {
protected:
    // The tables are made on first use and kept, so the cases don't load the romanization again
    // for every letter.
    static const std::string& html() {
        static const std::string tables =
            letterTables(dictgen::LetterTable::load(VEXA_DATA_DIR "/romanization.txt"));
        return tables;
    }
};

// Consonants: initial, its alternates, final, its alternates, the letter's "*" keys.
// Vowels: canonical, alternates, "*" keys. Archaic letters: initial, vowel, final.
TEST_P(LetterTablesTest, ShowTheLetterWithEverySpelling) {
    EXPECT_EQ(rowOf(html(), GetParam().letter), GetParam().cells);
}

// A dash and an empty cell mean different things. ㄸ has tt as its initial with no alternates, so
// that second cell is empty, but it never stands as a final, so both final cells hold dashes. ㅇ
// has a note in place of a spelling, since it isn't written as an initial.
INSTANTIATE_TEST_SUITE_P(
    Letters, LetterTablesTest,
    testing::Values(LetterRow{"Kiyeok", "ㄱ", "k | g | k | g | *k、*g"},
                    LetterRow{"RieulSpelledAlikeBothWays", "ㄹ", "r | l | l | r | *r、*l"},
                    LetterRow{"IeungNotWrittenAsInitial", "ㅇ", "（書かない） |  | ng |  | *ng"},
                    LetterRow{"SsangtikeutNeverFinal", "ㄸ", "tt |  | — | — | *tt"},
                    LetterRow{"ClusterOnlyFinal", "ㄺ",
                              "— | — | lk | lg、rk、rg | *lk、*lg、*rk、*rg"},
                    LetterRow{"Eui", "ㅢ", "eui | yi | *eui、*yi"},
                    LetterRow{"A", "ㅏ", "a |  | *a"},
                    LetterRow{"PansiosInitialAndFinal", "ㅿ", "z | — | z"},
                    LetterRow{"YesieungFinalOnly", "ㆁ", "— | — | ng"},
                    LetterRow{"AraeA", "ㆍ", "— | @ | —"}, LetterRow{"AraeAe", "ㆎ", "— | @i | —"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LetterTableRowsTest, ListEveryLetterOnce) {
    const auto letters = dictgen::LetterTable::load(VEXA_DATA_DIR "/romanization.txt");
    // A set keyed by the compatibility letter, so ㅿ, which is both an initial and a final, adds
    // one to the expected number of rows.
    std::set<char32_t> archaic;
    for (const auto* kind : {&letters.initials(), &letters.vowels(), &letters.finals()}) {
        for (const dictgen::Letter& letter : *kind) {
            if (letter.archaic) {
                archaic.insert(letter.compatibility);
            }
        }
    }
    const std::string html = letterTables(letters);
    // The 30 consonants (19 initials and 27 finals share 16 letters) and the 21 vowels, each
    // archaic letter once even when it is both initial and final.
    const std::regex row("<tr><td class=\"letter\"");
    // A default-constructed iterator marks the end, so the distance is the number of matches.
    const auto rows =
        std::distance(std::sregex_iterator(html.begin(), html.end(), row), std::sregex_iterator());
    EXPECT_EQ(rows, 30 + 21 + static_cast<long>(archaic.size()));
}

TEST(SpecialKeyTablesTest, PutsFivePairsARowAndTheArchaicKeysApart) {
    // Six modern keys are one more than a row holds, which makes two rows, and the single archaic
    // key makes a third in its own part.
    const std::vector<dictgen::SpecialKey> keys{
        {U"*ok", U"㉠", false}, {U"*on", U"㉡", false}, {U"*ot", U"㉢", false},
        {U"*or", U"㉣", false}, {U"*om", U"㉤", false}, {U"*lt", U"<", false},
        {U"*z", U"ㅿ", true},
    };
    const std::string html = specialKeyTables(keys);
    const std::string archaicHeading = "<h3>";
    const std::size_t split = html.find(archaicHeading);
    // Fatal, because substr would throw if the heading were missing. The first heading of this
    // level is taken as the start of the archaic part, so the modern part must not use one.
    ASSERT_NE(split, std::string::npos);
    const std::string modern = html.substr(0, split);
    const std::string archaic = html.substr(split);

    const std::regex row("<tr><td>");
    const auto rowsIn = [&](const std::string& text) {
        return std::distance(std::sregex_iterator(text.begin(), text.end(), row),
                             std::sregex_iterator());
    };
    EXPECT_EQ(rowsIn(modern), 2);
    // The closing row tag is part of the text searched for: *om is the fifth pair and must end the
    // first row. In the same way *lt, the sixth, ends the second row with no filler cells after
    // it.
    EXPECT_NE(
        modern.find("<td><code>*om</code></td><td class=\"letter\" align=\"center\">㉤</td></tr>"),
        std::string::npos);
    // A text that is a character of HTML's own is written as its entity.
    EXPECT_NE(modern.find(
                  "<td><code>*lt</code></td><td class=\"letter\" align=\"center\">&lt;</td></tr>"),
              std::string::npos);
    EXPECT_EQ(modern.find("*z"), std::string::npos);
    EXPECT_EQ(rowsIn(archaic), 1);
    EXPECT_NE(archaic.find("<code>*z</code>"), std::string::npos);
}

}  // namespace
}  // namespace vexa::helpgen
