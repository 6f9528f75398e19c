#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "jsonstring.h"

namespace vexa::cli {
namespace {

struct JsonCase {
    const char* name;
    std::u32string text;
    std::string json;
};

void PrintTo(const JsonCase& c, std::ostream* os) {
    *os << c.name;
}

class JsonString : public ::testing::TestWithParam<JsonCase> {};

TEST_P(JsonString, EscapesOnlyQuoteBackslashAndControls) {
    std::string out = "x";
    appendJsonString(out, GetParam().text);
    EXPECT_EQ(out, "x" + GetParam().json);
}

const JsonCase JSON_CASES[] = {
    {"empty", U"", R"("")"},
    {"plain", U"annyeong 日本", "\"annyeong 日本\""},
    {"hangul_and_archaic_jamo", U"안녕 \u1140\u119E", "\"안녕 \u1140\u119E\""},
    {"quote_and_backslash", U"a\"b\\c", R"("a\"b\\c")"},
    {"short_escapes", U"\b\f\n\r\t", R"("\b\f\n\r\t")"},
    {"other_controls_lower_hex", std::u32string(U"\0\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
    {"del_and_separators_as_themselves", U"\x7f\u2028/", "\"\x7f\u2028/\""},
    {"replacement_character", U"\uFFFD", "\"\uFFFD\""},
};

INSTANTIATE_TEST_SUITE_P(Texts, JsonString, ::testing::ValuesIn(JSON_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vexa::cli
