#include "revisedromanization.h"

#include <array>
#include <string_view>

namespace vexa::bench {

namespace {

// The letters in the order of the Unicode syllable block.
constexpr std::array<std::string_view, 19> INITIALS = {
    "g",  "kk", "n", "d",  "tt", "r", "m", "b", "pp", "s",
    "ss", "",   "j", "jj", "ch", "k", "t", "p", "h",
};
constexpr std::array<std::string_view, 21> VOWELS = {
    "a",  "ae", "ya", "yae", "eo", "e",  "yeo", "ye", "o",  "wa", "wae",
    "oe", "yo", "u",  "wo",  "we", "wi", "yu",  "eu", "ui", "i",
};
constexpr std::array<std::string_view, 28> FINALS = {
    "",   "g",  "kk", "gs", "n",  "nj", "nh", "d",  "l", "lg", "lm", "lb", "ls", "lt",
    "lp", "lh", "m",  "b",  "bs", "s",  "ss", "ng", "j", "ch", "k",  "t",  "p",  "h",
};

}  // namespace

std::string revisedRomanization(char32_t syllable) {
    if (syllable < 0xAC00 || syllable > 0xD7A3) {
        return {};
    }
    const char32_t index = syllable - 0xAC00;
    std::string letters(INITIALS[index / (21 * 28)]);
    letters += VOWELS[index / 28 % 21];
    letters += FINALS[index % 28];
    return letters;
}

}  // namespace vexa::bench
