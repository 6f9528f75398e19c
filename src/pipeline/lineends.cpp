#include "lineends.h"

namespace vexa::pipeline {

std::u32string withCrLfLineEnds(std::u32string_view text) {
    std::u32string result;
    result.reserve(text.size() + text.size() / 32);
    char32_t previous = 0;
    for (char32_t c : text) {
        if (c == U'\n' && previous != U'\r') {
            result.push_back(U'\r');
        }
        result.push_back(c);
        previous = c;
    }
    return result;
}

}  // namespace vexa::pipeline
