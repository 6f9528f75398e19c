#include <gtest/gtest.h>

#include "converter.h"
#include "failure.h"
#include "fixturedictionary.h"
#include "recordingdevice.h"

namespace {

using vexa::engine::Converter;
using vexa::engine::RunFont;
using DrawnRun = vexa::test::RecordingDevice::Run;

const std::vector<vexa::test::FixtureEntry> ENTRIES = {
    {U"h", 1, U"han", U"한"},          {U"k", 1, U"keul", U"글"}, {U"s", 1, U"sang", U"상"},
    {U"e", 1, U"eop", U"업"},          {U"s", 2, U"seo", U"세"},  {U"u", 1, U"ul", U"울"},
    {U"s", 3, U"seoul", U"서울"},       // found whole, although seo and ul would also be found
    {U"kk", 1, U"kkwaelth", U"never"},  // 8 letters: never found
};

struct ConvertCase {
    const char* name;
    std::u32string word;
    std::u32string lineRest;
    std::u32string koreanText;  // KoreanText after the call
    std::u32string lineRestAfter;
    std::vector<DrawnRun> runs;  // what the call drew
    int largeCaseOption = 0;
    std::u32string pendingKorean = U"";  // KoreanText before the call
};

void PrintTo(const ConvertCase& c, std::ostream* out) {
    *out << c.name;
}

class ConvertWordTest : public testing::TestWithParam<ConvertCase> {
protected:
    ConvertWordTest() {
        vexa::test::fillDictionary(converter, ENTRIES);
        converter.device = &device;
    }
    Converter converter;
    vexa::test::RecordingDevice device;
};

TEST_P(ConvertWordTest, ConvertsOrDrawsAsPlainText) {
    const ConvertCase& c = GetParam();
    converter.LargeCaseOption = c.largeCaseOption;
    converter.KoreanText = c.pendingKorean;
    converter.LineRest = c.lineRest;

    converter.ConvertWord(c.word);

    EXPECT_EQ(converter.KoreanText, c.koreanText);
    EXPECT_EQ(converter.LineRest, c.lineRestAfter);
    EXPECT_EQ(device.runs, c.runs);
    EXPECT_EQ(converter.CurrentWord, U"");
}

const ConvertCase CONVERT_CASES[] = {
    {"bySyllables", U"hangeul", U"", U"한글", U"", {}},
    {"wholeWordIsNeverCut", U"seoul", U"", U"서울", U"", {}},
    {"appendsToPendingKorean", U"han", U"", U"가 한", U"", {}, 0, U"가 "},
    {"missingSyllablesAsLetters", U"kimchi", U"", U"kimchi", U"", {}},
    {"eightLetterSyllableAsLetters", U"kkwaelth", U"", U"kkwaelth", U"", {}},
    {"spaceKeptInKoreanRun", U"han", U" keul", U"한 ", U"keul", {}},
    {"fullStopKeptInKoreanRun", U"han", U". X", U"한.", U" X", {}},
    {"hyphenDropped", U"sang", U"-eop", U"상", U"eop", {}},
    {"onlyOneSeparator", U"han", U"  keul", U"한 ", U" keul", {}},
    {"commaIsNoSeparator", U"han", U",keul", U"한", U",keul", {}},
    {"fullWidthSpaceIsNoSeparator", U"han", U"　keul", U"한", U"　keul", {}},
    {"capitalsWithOption", U"HanGeul", U" x", U"한글 ", U"x", {}, -1},
    {"capitalsWithoutOption", U"HanGeul", U" x", U"", U" x", {{0, RunFont::Japanese, U"HanGeul"}}},
    {"rejectedLeavesItsSpace", U"hanx", U" keul", U"", U" keul", {{0, RunFont::Japanese, U"hanx"}}},
    {"rejectedDrawsPendingKoreanFirst",
     U"xyz",
     U".",
     U"",
     U".",
     {{0, RunFont::Korean, U"한 "}, {0, RunFont::Japanese, U"xyz"}},
     0,
     U"한 "},
    {"emptyWordDrawsPendingKorean",
     U"",
     U"[x]",
     U"",
     U"[x]",
     {{0, RunFont::Korean, U"한"}},
     0,
     U"한"},
    {"emptyWordWithNothingPending", U"", U"", U"", U"", {}},
    {"loneBracketAsPlainText", U"[", U"x", U"", U"x", {{0, RunFont::Japanese, U"["}}},
};

INSTANTIATE_TEST_SUITE_P(WordConverter, ConvertWordTest, testing::ValuesIn(CONVERT_CASES),
                         [](const testing::TestParamInfo<ConvertCase>& info) {
                             return std::string(info.param.name);
                         });

// The way the conversion pass drives it: each word is cut off the line, the rest handed on.
TEST_F(ConvertWordTest, HyphenatedWordsConvertAsTwoWords) {
    converter.LineRest = U"-eop";
    converter.ConvertWord(U"sang");
    converter.LineRest = converter.LineRest.substr(3);
    converter.ConvertWord(U"eop");
    converter.EmitRun();
    EXPECT_EQ(device.runs, (std::vector<DrawnRun>{{0, RunFont::Korean, U"상업"}}));
}

TEST_F(ConvertWordTest, SentenceIsDrawnAsOneKoreanRun) {
    converter.LineRest = U" keul. 日本";
    converter.ConvertWord(U"han");
    converter.LineRest = converter.LineRest.substr(4);
    converter.ConvertWord(U"keul");
    converter.CurrentWord = converter.LineRest;
    converter.EmitRun();
    EXPECT_EQ(device.runs, (std::vector<DrawnRun>{{0, RunFont::Korean, U"한 글."},
                                                  {0, RunFont::Japanese, U" 日本"}}));
}

struct EmitCase {
    const char* name;
    std::u32string koreanText;
    std::u32string currentWord;
    std::vector<DrawnRun> runs;
};

void PrintTo(const EmitCase& c, std::ostream* out) {
    *out << c.name;
}

class EmitRunTest : public testing::TestWithParam<EmitCase> {};

TEST_P(EmitRunTest, DrawsKoreanThenPlainAndEmptiesBoth) {
    Converter converter;
    vexa::test::RecordingDevice device;
    converter.device = &device;
    converter.KoreanText = GetParam().koreanText;
    converter.CurrentWord = GetParam().currentWord;
    converter.EmitRun();
    EXPECT_EQ(device.runs, GetParam().runs);
    EXPECT_EQ(converter.KoreanText, U"");
    EXPECT_EQ(converter.CurrentWord, U"");
}

INSTANTIATE_TEST_SUITE_P(
    WordConverter, EmitRunTest,
    testing::Values(EmitCase{"both",
                             U"한글",
                             U" です",
                             {{0, RunFont::Korean, U"한글"}, {0, RunFont::Japanese, U" です"}}},
                    EmitCase{"koreanOnly", U"한글", U"", {{0, RunFont::Korean, U"한글"}}},
                    EmitCase{"plainOnly", U"", U"です", {{0, RunFont::Japanese, U"です"}}},
                    EmitCase{"nothing", U"", U"", {}}),
    [](const testing::TestParamInfo<EmitCase>& info) { return std::string(info.param.name); });

TEST(EmitRunWithoutDeviceTest, FailsInsteadOfLosingText) {
    Converter converter;
    converter.EmitRun();  // nothing pending: nothing to draw on
    converter.KoreanText = U"한";
    try {
        converter.EmitRun();
        FAIL() << "EmitRun drew on no device";
    } catch (const vexa::Failure& failure) {
        EXPECT_EQ(failure.code(), vexa::FAILURE_INTERNAL);
    }
    EXPECT_EQ(converter.KoreanText, U"한");
}

}  // namespace
