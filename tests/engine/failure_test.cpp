#include "failure.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

namespace vexa {
namespace {

struct FailureCodeCase {
    std::string name;
    std::function<void()> raise;
    int code;  // the number the error report shows
};

class FailureCodeTest : public testing::TestWithParam<FailureCodeCase> {};

TEST_P(FailureCodeTest, IsTheNumberTheUserSees) {
    int code = -1;
    try {
        GetParam().raise();
    } catch (...) {
        code = currentFailureCode();
    }
    EXPECT_EQ(code, GetParam().code);
}

// The numbers are part of what the user reads in a report, and the ones the program answers
// with messages of their own must never move.
INSTANTIATE_TEST_SUITE_P(
    Exceptions, FailureCodeTest,
    testing::Values(
        FailureCodeCase{"text_too_long", [] { throw Failure(FAILURE_TEXT_TOO_LONG); }, 14},
        FailureCodeCase{"font_not_installed", [] { throw Failure(FAILURE_INVALID_PROPERTY_VALUE); },
                        380},
        FailureCodeCase{"printer", [] { throw Failure(FAILURE_PRINTER); }, 482},
        FailureCodeCase{"out_of_memory", [] { throw std::bad_alloc(); }, 7},
        FailureCodeCase{"string_too_long", [] { throw std::length_error("too long"); }, 14},
        FailureCodeCase{"device", [] { throw Failure(FAILURE_DEVICE_IO); }, 57},
        FailureCodeCase{"other_exception", [] { throw std::runtime_error("broken"); }, 51},
        FailureCodeCase{"not_an_exception", [] { throw 3; }, 51}),
    [](const testing::TestParamInfo<FailureCodeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vexa
