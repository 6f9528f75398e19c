#pragma once

#include <string>

namespace vexa::bench {

// A modern Hangul syllable (U+AC00..U+D7A3) in Revised Romanization, transliterated letter by
// letter as a romaja keyboard is typed: the initial, the vowel and the final each by its own
// letters (ㄱ g, ㅓ eo, ㄺ lg), with no sound rule across syllables. Other characters give "".
std::string revisedRomanization(char32_t syllable);

}  // namespace vexa::bench
