#pragma once

#include <string>
#include <string_view>

namespace vexa::engine {

// Folds the Latin capitals A to Z to lower case and leaves every other character alone: the
// letter tables and the dictionary keys hold lower-case ASCII only.
inline void foldToLowerInPlace(std::u32string& text) {
    for (char32_t& c : text) {
        if (c >= U'A' && c <= U'Z') {
            c += U'a' - U'A';
        }
    }
}

inline std::u32string foldToLower(std::u32string_view text) {
    std::u32string folded(text);
    foldToLowerInPlace(folded);
    return folded;
}

}  // namespace vexa::engine
