/*
 * Checks the dictionary generator from both ends: writing a Dictionary to the two data files, and
 * building one from the text sources. The writer tests fill a few rows by hand and compare the
 * bytes of hr.dat, which takes the keys, and kw.dat, which takes the values line for line beside
 * them. The builder tests run on the committed sources, and on a copy with one bad word list to
 * see which place the error names.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "dictgroups.h"
#include "dictionarybuilder.h"
#include "testnames.h"
#include "utf8.h"

namespace vexa::dictgen {
namespace {

// Opened in binary so that the \r\n line ends reach the comparison unchanged on Windows too.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class WriteDataFilesTest : public testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so the tests of this fixture don't write into each
        // other's directory.
        dir = std::filesystem::temp_directory_path() /
              ("vexa-dictgen-test-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
};

TEST_F(WriteDataFilesTest, WritesOneItemALineAndQuotesACommaOnly) {
    Dictionary dictionary;
    dictionary.groups[0] = {{U"a", U"아"}, {U"ak", U"악,"}};
    dictionary.groups[1] = {{U"*won", U"₩"}};
    writeDataFiles(dictionary, dir.string());
    // Groups follow one another without a separator: two rows of the first, then the one of the
    // second.
    EXPECT_EQ(readFile(dir / "hr.dat"), "a\r\nak\r\n*won\r\n");
    EXPECT_EQ(readFile(dir / "kw.dat"), "아\r\n\"악,\"\r\n₩\r\n");
}

TEST_F(WriteDataFilesTest, RefusesAnItemTheReaderWouldNotGiveBack) {
    // A quote, an empty value and a line break, each tried alone in an otherwise valid dictionary
    // so that the throw can only come from the value.
    for (const std::u32string& value :
         {std::u32string(U"a\"b"), std::u32string(U""), std::u32string(U"a\r\nb")}) {
        Dictionary dictionary;
        dictionary.groups[0] = {{U"a", value}};
        EXPECT_THROW(writeDataFiles(dictionary, dir.string()), std::runtime_error) << toUtf8(value);
    }
}

TEST(BuildDictionaryTest, FillsEveryGroupToItsRowsWithItsTailLast) {
    const Dictionary dictionary = buildDictionary(VEXA_DATA_DIR);
    for (std::size_t g = 0; g < engine::DICT_GROUPS.size(); ++g) {
        const auto& shape = engine::DICT_GROUPS[g];
        const auto& rows = dictionary.groups[g];
        ASSERT_EQ(static_cast<int>(rows.size()), shape.rows) << toUtf8(shape.name);
        for (int r = 0; r < shape.rows; ++r) {
            // Rows count from 0 here. With 10 rows of which 3 are archaic, the tail is rows 7 to
            // 9.
            const bool inTail = r >= shape.rows - shape.archaicRows;
            EXPECT_EQ(rows[r].kind == RowKind::Archaic, inTail)
                << toUtf8(shape.name) << " row " << r + 1 << " " << toUtf8(rows[r].key);
        }
    }
}

TEST(BuildDictionaryTest, NamesTheSourceOfAMalformedEntry) {
    const auto dir = std::filesystem::temp_directory_path() / "vexa-dictgen-broken-source";
    // The directory has a fixed name, so leftovers of an interrupted run are cleared first;
    // copy_file would fail on a file that is already there.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (const char* name :
         {"romanization.txt", "starkeys.txt", "archaic.txt", "frequent-syllables.txt"}) {
        std::filesystem::copy_file(std::filesystem::path(VEXA_DATA_DIR) / name, dir / name);
    }
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // build reads it. The first line is a valid word, which makes 2 the line to be named.
    std::ofstream(dir / "words.txt") << "영어\nhello\n";
    try {
        buildDictionary(dir.string());
        // Non-fatal, so the directory is still removed below.
        ADD_FAILURE() << "a word in Latin letters was accepted";
    } catch (const std::runtime_error& failure) {
        EXPECT_NE(std::string(failure.what()).find("words.txt:2"), std::string::npos)
            << failure.what();
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vexa::dictgen
