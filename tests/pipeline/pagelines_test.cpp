#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "conversionpass.h"
#include "converter.h"
#include "failure.h"
#include "lineends.h"
#include "recordinghost.h"
#include "utf8.h"

namespace vexa::test {
namespace {

using Lines = std::vector<std::u32string>;

class PageLinesTest : public ::testing::Test {
protected:
    engine::Converter converter;
    RecordingHost host;
    pipeline::ConversionPass pass{converter, host};
};

struct CutCase {
    const char* name;
    std::u32string text;
    Lines lines;
};

void PrintTo(const CutCase& c, std::ostream* os) {
    *os << c.name;
}

class CutsPageLines : public PageLinesTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(CutsPageLines, AtCrLfAndEvery127Characters) {
    const CutCase& c = GetParam();
    pass.CutPageLines(c.text);
    EXPECT_EQ(pass.PageLines, c.lines);
    EXPECT_EQ(pass.LastLine, static_cast<int>(c.lines.size()) - 1);
}

const std::u32string A127(127, U'あ');

const CutCase CUT_CASES[] = {
    {"empty_text_is_no_page", U"", {}},
    {"one_line", U"annyeong", {U"annyeong"}},
    {"final_crlf_gives_no_empty_line", U"一\r\n二\r\n", {U"一", U"二"}},
    {"line_end_alone_is_one_empty_line", U"\r\n", {U""}},
    {"empty_lines_kept", U"一\r\n\r\n\r\n二", {U"一", U"", U"", U"二"}},
    {"lone_cr_and_lf_stay_inside", U"一\r二\n三\n\r四", {U"一\r二\n三\n\r四"}},
    {"cr_before_crlf_stays", U"一\r\r\n二", {U"一\r", U"二"}},
    {"line_of_127_is_not_cut", A127, {A127}},
    {"line_of_128_is_cut_after_127", A127 + U"い", {A127, U"い"}},
    {"line_of_254_gives_no_empty_piece", A127 + A127 + U"\r\n次", {A127, A127, U"次"}},
    {"line_of_300",
     std::u32string(300, U'x'),
     {std::u32string(127, U'x'), std::u32string(127, U'x'), std::u32string(46, U'x')}},
};

INSTANTIATE_TEST_SUITE_P(Texts, CutsPageLines, ::testing::ValuesIn(CUT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageLinesTest, NewTextReplacesPage) {
    pass.CutPageLines(U"一\r\n二\r\n三");
    pass.CutPageLines(U"四");
    EXPECT_EQ(pass.PageLines, Lines{U"四"});
    EXPECT_EQ(pass.LastLine, 0);
}

TEST_F(PageLinesTest, ErasePageLinesLeavesNoPage) {
    pass.CutPageLines(U"一\r\n二");
    pass.ErasePageLines();
    EXPECT_TRUE(pass.PageLines.empty());
    EXPECT_EQ(pass.LastLine, -1);
}

TEST_F(PageLinesTest, PageAtLimitIsCut) {
    std::u32string text(pipeline::MAX_PAGE_CHARS, U'.');
    text[1000] = U'\r';
    text[1001] = U'\n';
    pass.CutPageLines(text);
    const std::size_t restLines = (pipeline::MAX_PAGE_CHARS - 1002 + 126) / 127;
    EXPECT_EQ(pass.PageLines.size(), 8 + restLines);  // 1000 = 7 × 127 + 111
}

TEST_F(PageLinesTest, TextOverLimitRaisesFailure14AndLeavesNoPage) {
    pass.CutPageLines(U"前のページ");
    const std::u32string text(pipeline::MAX_PAGE_CHARS + 1, U'.');
    try {
        pass.CutPageLines(text);
        ADD_FAILURE() << "no failure for " << text.size() << " characters";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.code(), FAILURE_TEXT_TOO_LONG);
    }
    EXPECT_TRUE(pass.PageLines.empty());
    EXPECT_EQ(pass.LastLine, -1);
}

struct LineEndCase {
    const char* name;
    std::u32string text;
    std::u32string result;
};

void PrintTo(const LineEndCase& c, std::ostream* os) {
    *os << c.name;
}

class LineEndRule : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(LineEndRule, LfNotAfterCrBecomesCrLf) {
    EXPECT_EQ(toUtf8(pipeline::withCrLfLineEnds(GetParam().text)), toUtf8(GetParam().result));
}

const LineEndCase LINE_END_CASES[] = {
    {"empty", U"", U""},
    {"lf_only", U"一\n二\n", U"一\r\n二\r\n"},
    {"crlf_unchanged", U"一\r\n二\r\n", U"一\r\n二\r\n"},
    {"lone_cr_unchanged", U"一\r二", U"一\r二"},
    {"lf_lf", U"\n\n", U"\r\n\r\n"},
    {"lf_cr", U"一\n\r二", U"一\r\n\r二"},
    {"cr_crlf", U"\r\r\n", U"\r\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Texts, LineEndRule, ::testing::ValuesIn(LINE_END_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LfOnlyText, CutsLikeCrLfText) {
    engine::Converter converter;
    RecordingHost host;
    pipeline::ConversionPass lf(converter, host);
    pipeline::ConversionPass crlf(converter, host);
    lf.CutPageLines(pipeline::withCrLfLineEnds(U"一\n\n二\n"));
    crlf.CutPageLines(U"一\r\n\r\n二\r\n");
    EXPECT_EQ(lf.PageLines, crlf.PageLines);
    EXPECT_EQ(lf.PageLines, (Lines{U"一", U"", U"二"}));
}

}  // namespace
}  // namespace vexa::test
