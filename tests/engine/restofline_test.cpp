#include "restofline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vexa::engine {
namespace {

// One step on the rest of a line, done alike on a RestOfLine and on a plain text.
struct Step {
    enum Kind { Assign, Erase, Clear } kind;
    std::u32string text;  // for Assign
    std::size_t at = 0;   // for Erase
    std::size_t count = 0;
};

struct StepsCase {
    const char* name;
    std::vector<Step> steps;
};

class RestOfLineSteps : public ::testing::TestWithParam<StepsCase> {};

// After every step the rest reads, searches and compares as the plain text does.
TEST_P(RestOfLineSteps, ReadLikeThePlainText) {
    RestOfLine rest;
    std::u32string plain;
    for (const Step& step : GetParam().steps) {
        switch (step.kind) {
            case Step::Assign:
                rest = step.text;
                plain = step.text;
                break;
            case Step::Erase:
                rest.erase(step.at, step.count);
                plain.erase(step.at, step.count);
                break;
            case Step::Clear:
                rest.clear();
                plain.clear();
                break;
        }
        ASSERT_EQ(rest.size(), plain.size());
        EXPECT_EQ(rest.empty(), plain.empty());
        EXPECT_TRUE(rest == plain);
        EXPECT_EQ(rest.substr(), plain);
        for (std::size_t i = 0; i < plain.size(); ++i) {
            EXPECT_EQ(rest[i], plain[i]);
        }
        if (!plain.empty()) {
            EXPECT_EQ(rest.front(), plain.front());
            EXPECT_EQ(rest.substr(1, 2), plain.substr(1, 2));
        }
        EXPECT_EQ(rest.find(U']'), plain.find(U']'));
        EXPECT_EQ(rest.find(U":]"), plain.find(U":]"));
        EXPECT_EQ(rest.find(U'a', 2), plain.find(U'a', 2));
    }
}

const StepsCase STEPS_CASES[] = {
    {"WordsTakenOffTheFront",
     {{Step::Assign, U"annyeong haseyo. [:한:] ka]"},
      {Step::Erase, U"", 0, 8},
      {Step::Erase, U"", 0, 1},
      {Step::Erase, U"", 0, 6},
      {Step::Erase, U"", 0, 3}}},
    // A cut inside the text after cuts at the front counts from the rest's own start.
    {"MiddleAfterFront",
     {{Step::Assign, U"abc]def:]ghi"}, {Step::Erase, U"", 0, 2}, {Step::Erase, U"", 3, 4}}},
    {"MoreThanIsLeft",
     {{Step::Assign, U"ka-na"}, {Step::Erase, U"", 0, 3}, {Step::Erase, U"", 0, 9}}},
    // A new text after cuts starts from its own first character, shorter or longer.
    {"NewTextAfterCuts",
     {{Step::Assign, U"sarang ]"},
      {Step::Erase, U"", 0, 7},
      {Step::Assign, U"a"},
      {Step::Assign, U"chingu a:] b"},
      {Step::Erase, U"", 0, 1},
      {Step::Clear, U""},
      {Step::Assign, U"]"}}},
};

INSTANTIATE_TEST_SUITE_P(Steps, RestOfLineSteps, ::testing::ValuesIn(STEPS_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// A rest assigned from a view of itself, as a caller keeping only part of it does.
TEST(RestOfLine, AssignedFromItsOwnView) {
    RestOfLine rest = std::u32string_view(U"xx hangeul");
    rest.erase(0, 3);
    rest = rest.view().substr(2);
    EXPECT_TRUE(rest == U"ngeul");
}

}  // namespace
}  // namespace vexa::engine
