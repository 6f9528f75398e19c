#include "itemreader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

struct ItemCase {
    const char* name;
    std::string bytes;
    std::vector<std::u32string> items;
};

void PrintTo(const ItemCase& c, std::ostream* out) {
    *out << c.name;
}

class ItemReaderTest : public testing::TestWithParam<ItemCase> {};

TEST_P(ItemReaderTest, ReadsItemsUntilTheEnd) {
    std::istringstream in(GetParam().bytes);
    vexa::pipeline::ItemReader reader(in);
    std::vector<std::u32string> items;
    std::u32string item;
    while (reader.next(item)) {
        items.push_back(item);
    }
    EXPECT_EQ(items, GetParam().items);
    EXPECT_FALSE(reader.next(item));
}

INSTANTIATE_TEST_SUITE_P(
    DataFiles, ItemReaderTest,
    testing::Values(
        ItemCase{"oneItemPerLine", "ka\r\nna\r\n", {U"ka", U"na"}},
        ItemCase{"lastLineWithoutLineEnd", "ka\r\nna", {U"ka", U"na"}},
        ItemCase{"lfLineEnds", "ka\nna\n", {U"ka", U"na"}},
        ItemCase{"crLineEnds", "ka\rna\r", {U"ka", U"na"}},
        ItemCase{"commas", "ka,na,da\r\n", {U"ka", U"na", U"da"}},
        ItemCase{"emptyLineIsAnEmptyItem", "ka\r\n\r\nna\r\n", {U"ka", U"", U"na"}},
        ItemCase{"emptyItemBetweenCommas", "ka,,na", {U"ka", U"", U"na"}},
        ItemCase{"leadingSpacesSkipped", "  ka,   na\r\n", {U"ka", U"na"}},
        ItemCase{"trailingSpacesKept", "ka  ,na", {U"ka  ", U"na"}},
        ItemCase{"quotedItemHoldsAComma", "\"ka,na\"\r\nda\r\n", {U"ka,na", U"da"}},
        ItemCase{"quotedItemsOnOneLine", "\"a,b\",\"c\"", {U"a,b", U"c"}},
        ItemCase{"quotedItemKeepsSpaces", "\" ka \"\r\n", {U" ka "}},
        ItemCase{"spacesAfterClosingMark", "\"ka\"   \r\nna", {U"ka", U"na"}},
        ItemCase{"textAfterClosingMarkIgnored", "\"ka\"xy,na", {U"ka", U"na"}},
        ItemCase{"emptyQuotedItem", "\"\"\r\nna", {U"", U"na"}},
        ItemCase{"quoteInsideAnItem", "k\"a\r\n", {U"k\"a"}},
        ItemCase{"unclosedQuoteStopsTheReading", "ka\r\n\"na\r\nda\r\n", {U"ka"}},
        ItemCase{"byteOrderMarkSkipped", "\xEF\xBB\xBFka\r\nna", {U"ka", U"na"}},
        ItemCase{"byteOrderMarkOnlyAtTheStart", "ka\r\n\xEF\xBB\xBFna", {U"ka", U"\uFEFFna"}},
        ItemCase{"brokenByteOrderMarkIsData",
                 "\xEF\xBB"
                 "ka",
                 {U"\uFFFDka"}},
        ItemCase{"hangulValues", "\xED\x95\x9C,\xEA\xB8\x80\r\n", {U"한", U"글"}},
        ItemCase{"conjoiningJamoValue", "\xE1\x84\x80\xE1\x86\x9E\r\n", {U"\u1100\u119E"}},
        ItemCase{"badUtf8Replaced",
                 "k\xFF"
                 "a\r\n",
                 {U"k\uFFFDa"}},
        ItemCase{"emptyFile", "", {}}, ItemCase{"onlyByteOrderMark", "\xEF\xBB\xBF", {}}),
    [](const testing::TestParamInfo<ItemCase>& info) { return std::string(info.param.name); });

}  // namespace
