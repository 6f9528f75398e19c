#include "datafiles.h"

#include <gtest/gtest.h>

#include "converter.h"
#include "datafilefixture.h"
#include "dictgroups.h"
#include "messagesink.h"
#include "recordingmessages.h"

namespace {

using vexa::engine::Converter;
using vexa::test::FixtureEntry;
using vexa::test::RecordingMessages;

const std::vector<FixtureEntry> ENTRIES = {
    {U"a", 1, U"a", U"아"},      // the first item of the files
    {U"a", 37, U"ae", U"ᄋᆡ"},  // the last row of the first group
    {U"*", 1, U"*ha", U"ハ"},    // the first row of the second group
    {U"k", 1, U"keul", U"글"},
    {U"k", 2, U"ka,x", U"comma"},  // in quotation marks unless asked otherwise
    {U"k", 3, U"kan", U"간"},
    {U"r", 5, U"ri", U"리"},
    {U"t", 225, U"taeng", U"ᄐᆡᆼ"},  // archaic
    {U"y", 90, U"yu", U"유"},
    {U"@", 11, U"@a", U"ᄋᆞ"},  // the last item of the files
};

std::u32string lookup(Converter& converter, const std::u32string& key) {
    converter.CurrentWord = key;
    converter.LookupWord();
    return converter.LookupResult;
}

vexa::test::DataFileItems fixtureItems(bool quoteTheComma = true) {
    auto items = vexa::test::dataFileItems(ENTRIES);
    if (quoteTheComma) {
        items.keys[vexa::test::fixtureItemIndex(U"k", 2)] = "\"ka,x\"";
    }
    return items;
}

class LoadDataFilesTest : public testing::Test {
protected:
    bool load() { return vexa::pipeline::LoadDataFiles(converter, dir.string(), messages); }

    vexa::test::TempDir dir;
    Converter converter;
    RecordingMessages messages;
};

TEST_F(LoadDataFilesTest, FillsEveryGroupInFileOrder) {
    vexa::test::writeDataFiles(dir.path(), fixtureItems());
    ASSERT_TRUE(load());
    EXPECT_TRUE(messages.messages.empty());
    converter.SetArchaicLimits(1);
    for (const FixtureEntry& entry : ENTRIES) {
        const auto& row = converter.DictGroup[vexa::test::fixtureGroupIndex(entry.group)]
                                             [static_cast<std::size_t>(entry.row)];
        EXPECT_EQ(row.key, entry.key);
        EXPECT_EQ(row.value, entry.value);
        EXPECT_EQ(lookup(converter, entry.key), entry.value);
    }
    EXPECT_EQ(lookup(converter, U"geul"), U"글");
    EXPECT_EQ(lookup(converter, U"li"), U"리");
    for (const auto& group : converter.DictGroup) {
        EXPECT_EQ(group[0].key, U"");
    }
}

TEST_F(LoadDataFilesTest, ArchaicEntryFoundOnlyWithTheOption) {
    vexa::test::writeDataFiles(dir.path(), fixtureItems());
    ASSERT_TRUE(load());
    converter.SetArchaicLimits(0);
    EXPECT_EQ(lookup(converter, U"taeng"), U"");
    EXPECT_EQ(lookup(converter, U"@a"), U"");
    converter.SetArchaicLimits(1);
    EXPECT_EQ(lookup(converter, U"taeng"), U"ᄐᆡᆼ");
    EXPECT_EQ(lookup(converter, U"daeng"), U"ᄐᆡᆼ");
    EXPECT_EQ(lookup(converter, U"@a"), U"ᄋᆞ");
}

// Without quotation marks the comma splits the key into two items, and every later key is
// paired with the value of the entry before it.
TEST_F(LoadDataFilesTest, UnquotedCommaShiftsEveryLaterEntry) {
    vexa::test::writeDataFiles(dir.path(), fixtureItems(false));
    ASSERT_TRUE(load());
    converter.SetArchaicLimits(1);
    const auto& k = converter.DictGroup[vexa::test::fixtureGroupIndex(U"k")];
    EXPECT_EQ(k[2].key, U"ka");
    EXPECT_EQ(k[3].key, U"x");
    EXPECT_EQ(k[3].value, U"간");
    EXPECT_EQ(k[4].key, U"kan");
    EXPECT_EQ(lookup(converter, U"kan"), U"");
    EXPECT_EQ(lookup(converter, U"keul"), U"글");
}

TEST_F(LoadDataFilesTest, ShortFileKeepsTheRowsReadSoFar) {
    auto items = fixtureItems();
    items.keys.resize(38);  // group a and the first row of group *
    vexa::test::writeDataFiles(dir.path(), items);
    ASSERT_TRUE(load());
    EXPECT_TRUE(messages.messages.empty());
    converter.SetArchaicLimits(1);
    EXPECT_EQ(lookup(converter, U"ae"), U"ᄋᆡ");
    EXPECT_EQ(lookup(converter, U"*ha"), U"ハ");
    EXPECT_EQ(lookup(converter, U"keul"), U"");
    EXPECT_EQ(converter.DictGroup[vexa::test::fixtureGroupIndex(U"*")][2].value, U"");
}

TEST_F(LoadDataFilesTest, ShortValueFileLeavesLaterKeysWithoutValues) {
    auto items = fixtureItems();
    items.values.resize(vexa::test::fixtureItemIndex(U"k", 1));
    vexa::test::writeDataFiles(dir.path(), items);
    ASSERT_TRUE(load());
    const auto& k = converter.DictGroup[vexa::test::fixtureGroupIndex(U"k")];
    EXPECT_EQ(k[1].key, U"keul");  // its key was read before the value file ended
    EXPECT_EQ(k[1].value, U"");
    EXPECT_EQ(k[2].key, U"");
    EXPECT_EQ(lookup(converter, U"keul"), U"");
    EXPECT_EQ(lookup(converter, U"*ha"), U"ハ");
}

TEST_F(LoadDataFilesTest, ItemsBeyondTheLastAreIgnored) {
    auto items = fixtureItems();
    items.keys.insert(items.keys.end(), {"extra", "@a"});
    items.values.insert(items.values.end(), {"extra", "wrong"});
    vexa::test::writeDataFiles(dir.path(), items);
    ASSERT_TRUE(load());
    converter.SetArchaicLimits(1);
    EXPECT_EQ(lookup(converter, U"@a"), U"ᄋᆞ");
    EXPECT_EQ(lookup(converter, U"extra"), U"");
}

TEST_F(LoadDataFilesTest, ReadsLfLineEndsAndAByteOrderMark) {
    const auto items = fixtureItems();
    std::string keys = "\xEF\xBB\xBF";
    for (const auto& key : items.keys) {
        keys += key + "\n";
    }
    vexa::test::writeFile(dir.path() / "hr.dat", keys);
    vexa::test::writeFile(dir.path() / "kw.dat",
                          "\xEF\xBB\xBF" + vexa::test::joinItems(items.values));
    ASSERT_TRUE(load());
    converter.SetArchaicLimits(1);
    EXPECT_EQ(lookup(converter, U"a"), U"아");
    EXPECT_EQ(lookup(converter, U"@a"), U"ᄋᆞ");
}

TEST_F(LoadDataFilesTest, ReloadingReplacesTheEarlierContent) {
    vexa::test::writeDataFiles(dir.path(), ENTRIES);
    ASSERT_TRUE(load());
    vexa::test::writeDataFiles(dir.path(), std::vector<FixtureEntry>{{U"k", 1, U"kim", U"김"}});
    ASSERT_TRUE(load());
    EXPECT_EQ(lookup(converter, U"kim"), U"김");
    EXPECT_EQ(lookup(converter, U"a"), U"");
}

struct MissingCase {
    const char* name;
    bool keys;
    bool values;
};

void PrintTo(const MissingCase& c, std::ostream* out) {
    *out << c.name;
}

class MissingDataFileTest : public testing::TestWithParam<MissingCase> {};

TEST_P(MissingDataFileTest, ShowsTheMessageAndReadsNothing) {
    vexa::test::TempDir dir;
    const auto items = fixtureItems();
    if (GetParam().keys) {
        vexa::test::writeFile(dir.path() / "hr.dat", vexa::test::joinItems(items.keys));
    }
    if (GetParam().values) {
        vexa::test::writeFile(dir.path() / "kw.dat", vexa::test::joinItems(items.values));
    }
    Converter converter;
    RecordingMessages messages;

    EXPECT_FALSE(vexa::pipeline::LoadDataFiles(converter, dir.string(), messages));

    const std::u32string text =
        U"必要なデータ・ファイル(hr.dat,kw.dat)がありません。"
        U"データ・ファイルを vexa.exe と同じディレクトリ／フォルダに入れて下さい。\r\n\r\n"
        U"プログラムを終了します。";
    EXPECT_EQ(messages.messages, (std::vector<RecordingMessages::Message>{
                                     {text, vexa::pipeline::MESSAGE_CRITICAL, U"エラー"}}));
    for (const auto& group : converter.DictGroup) {
        for (const auto& row : group) {
            EXPECT_EQ(row.key, U"");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DataFiles, MissingDataFileTest,
                         testing::Values(MissingCase{"kwDatMissing", true, false},
                                         MissingCase{"hrDatMissing", false, true},
                                         MissingCase{"bothMissing", false, false}),
                         [](const testing::TestParamInfo<MissingCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(MissingDataFileDirectoryTest, DirectoryNamedLikeADataFileIsNoDataFile) {
    vexa::test::TempDir dir;
    std::filesystem::create_directory(dir.path() / "hr.dat");
    vexa::test::writeFile(dir.path() / "kw.dat", "ka\r\n");
    Converter converter;
    RecordingMessages messages;
    EXPECT_FALSE(vexa::pipeline::LoadDataFiles(converter, dir.string(), messages));
    EXPECT_EQ(messages.messages.size(), 1u);
}

}  // namespace
