/*
 * Feeds byte strings to an ItemReader through in-memory streams and compares the UTF-32 items it
 * returns with expected lists. The tables cover ordinary separators, quoting and decoding, then
 * items of megabytes that must be cut at MAX_ITEM_CHARS, then streams whose buffer throws in the
 * middle of a read. Tests call next() until it returns false, which can mean the end of the input,
 * an unclosed quote or a read error. Only the read error makes failed() true, so a caller has to
 * ask failed() after the loop.
 */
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

// googletest finds this overload by argument-dependent lookup, so a failure message shows the case
// name instead of a dump of the struct's bytes.
void PrintTo(const ItemCase& c, std::ostream* out) {
    *out << c.name;
}

class ItemReaderTest : public testing::TestWithParam<ItemCase> {};

TEST_P(ItemReaderTest, ReadsItemsUntilTheEnd) {
    std::istringstream in(GetParam().bytes);
    vexa::pipeline::ItemReader reader(in);
    std::vector<std::u32string> items;
    std::u32string item;
    // The same string is passed to next() again and again, so next() has to replace its contents.
    // If it appended, "ka\r\nna" would give "ka" and "kana".
    while (reader.next(item)) {
        items.push_back(item);
    }
    EXPECT_EQ(items, GetParam().items);
    // The end is lasting: a call after the first false must return false again and not start
    // another item.
    EXPECT_FALSE(reader.next(item));
}

// A line end closes an item and opens none, so "ka\r\nna\r\n" gives two items, while the blank
// line in "ka\r\n\r\nna\r\n" gives an empty one between them. An unclosed quote drops its own text
// and what follows, leaving just "ka". In badUtf8Replaced the literal is split before the a
// because a is a hex digit and would be taken into the \xFF escape.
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

namespace {

using vexa::pipeline::ItemReader;
using vexa::pipeline::MAX_ITEM_CHARS;

// Stops at the first false from next() and returns the items read so far, also when the stream
// failed.
std::vector<std::u32string> readAll(ItemReader& reader) {
    std::vector<std::u32string> items;
    std::u32string item;
    while (reader.next(item)) {
        items.push_back(item);
    }
    return items;
}

// The input is "ka", then head, the repeated unit and tail as one long item, then na and "da".
// kept is the part of the long item that must survive the cut.
struct LongItemCase {
    const char* name;
    std::string head;  // written before the long item
    std::string unit;  // repeated to about that many megabytes
    std::size_t megabytes;
    std::string tail;  // written after it
    std::u32string kept;
};

void PrintTo(const LongItemCase& c, std::ostream* out) {
    *out << c.name;
}

class LongItemTest : public testing::TestWithParam<LongItemCase> {};

TEST_P(LongItemTest, KeepsTheBoundAndReadsTheNextItems) {
    const LongItemCase& c = GetParam();
    std::string bytes = "ka\r\n" + c.head;
    // The shift turns megabytes into bytes, and the division rounds down to whole units, so a
    // character is not split at the end. For the 3-byte Hangul unit, 2 << 20 is 2097152 and gives
    // 699050 copies.
    const std::size_t repeats = (c.megabytes << 20) / c.unit.size();
    bytes.reserve(bytes.size() + repeats * c.unit.size() + 64);
    for (std::size_t i = 0; i < repeats; ++i) {
        bytes += c.unit;
    }
    bytes += c.tail + "\r\nna,\"da\"\r\n";
    std::istringstream in(std::move(bytes));
    ItemReader reader(in);

    const std::vector<std::u32string> items = readAll(reader);

    // The part over the bound must be dropped up to the item's real end. In the quoted case the
    // reader has to remember the open quote while dropping, or the commas past the bound would
    // split off further items.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0], U"ka");
    EXPECT_EQ(items[1].size(), MAX_ITEM_CHARS);
    EXPECT_EQ(items[1], c.kept);
    EXPECT_EQ(items[2], U"na");
    EXPECT_EQ(items[3], U"da");
    // Cutting a long item is not a read error.
    EXPECT_FALSE(reader.failed());
}

INSTANTIATE_TEST_SUITE_P(
    DataFiles, LongItemTest,
    testing::Values(LongItemCase{"ascii", "", "x", 50, "", std::u32string(MAX_ITEM_CHARS, U'x')},
                    LongItemCase{"hangul", "", "\xED\x95\x9C", 2, "",
                                 std::u32string(MAX_ITEM_CHARS, U'한')},
                    LongItemCase{"fourByteCharacters", "", "\xF0\xA0\x80\x8B", 2, "",
                                 std::u32string(MAX_ITEM_CHARS, U'\U0002000B')},
                    // The bound falls inside a character: the characters before it are whole.
                    LongItemCase{"cutInsideACharacter", std::string(4 * MAX_ITEM_CHARS - 1, 'a'),
                                 "\xED\x95\x9C", 2, "", std::u32string(MAX_ITEM_CHARS, U'a')},
                    LongItemCase{"quoted", "\"", "y,", 50, "\"",
                                 [] {
                                     std::u32string kept;
                                     // Adds two characters a turn, so the result has exactly
                                     // MAX_ITEM_CHARS characters only while that constant is even.
                                     // An odd bound would need the last comma removed.
                                     while (kept.size() < MAX_ITEM_CHARS) {
                                         kept += U"y,";
                                     }
                                     return kept;
                                 }()}),
    [](const testing::TestParamInfo<LongItemCase>& info) { return std::string(info.param.name); });

// Tests both sides of the bound: exactly MAX_ITEM_CHARS characters stay whole, and one more k is
// cut off, so both items come out equal.
TEST(ItemReaderBoundTest, ItemAtTheBoundIsKeptWhole) {
    const std::string item(MAX_ITEM_CHARS, 'k');
    std::istringstream in(item + "\r\n" + item + "k\r\n");
    ItemReader reader(in);
    const std::vector<std::u32string> items = readAll(reader);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], std::u32string(MAX_ITEM_CHARS, U'k'));
    EXPECT_EQ(items[1], std::u32string(MAX_ITEM_CHARS, U'k'));
}

// A stream buffer that gives its bytes and then fails to read, as a file on a broken disk does.
class FailingBuffer : public std::streambuf {
public:
    // The stream's get area points straight into bytes_, so the string must not change while the
    // buffer is in use. An empty string leaves nothing to read, and the first read goes to
    // underflow().
    explicit FailingBuffer(std::string bytes) : bytes_(std::move(bytes)) {
        setg(bytes_.data(), bytes_.data(), bytes_.data() + bytes_.size());
    }

protected:
    // The read functions of std::istream catch this exception and set badbit. Returning
    // end-of-file here would set eofbit and look like a normal end.
    int_type underflow() override { throw std::ios_base::failure("read error"); }

private:
    std::string bytes_;
};

struct FailureCase {
    const char* name;
    std::string bytes;
    std::vector<std::u32string> items;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class ReadErrorTest : public testing::TestWithParam<FailureCase> {};

// An item cut short by the error is not returned: "ka\r\nn" gives just "ka", although the same
// bytes ending normally would give "n" as well.
TEST_P(ReadErrorTest, StopsAndSaysItFailed) {
    FailingBuffer buffer(GetParam().bytes);
    std::istream in(&buffer);
    ItemReader reader(in);
    EXPECT_EQ(readAll(reader), GetParam().items);
    EXPECT_TRUE(reader.failed());
    // The preset text shows that a next() returning false leaves the caller's string untouched.
    std::u32string item = U"unchanged";
    EXPECT_FALSE(reader.next(item));
    EXPECT_EQ(item, U"unchanged");
}

INSTANTIATE_TEST_SUITE_P(
    DataFiles, ReadErrorTest,
    testing::Values(FailureCase{"atOnce", "", {}},
                    FailureCase{"afterWholeItems", "ka\r\nna\r\n", {U"ka", U"na"}},
                    FailureCase{"insideAnItem", "ka\r\nn", {U"ka"}},
                    FailureCase{"insideAQuotedItem", "ka,\"n", {U"ka"}},
                    FailureCase{"insideTheByteOrderMark", "\xEF\xBB", {}}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// The open quote drops "na as a read error would, but the stream merely ended, so failed() stays
// false.
TEST(ItemReaderEndTest, EndOfFileIsNoFailure) {
    std::istringstream in("ka\r\n\"na");
    ItemReader reader(in);
    EXPECT_EQ(readAll(reader), std::vector<std::u32string>{U"ka"});
    EXPECT_FALSE(reader.failed());
}

}  // namespace
