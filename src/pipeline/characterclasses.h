#pragma once

#include <array>
#include <cstdint>

namespace vexa::pipeline {

// Which characters begin and continue the words that the pass cuts from a line. A character
// belongs to a class by its exact code: only the ASCII letters are letters.
class CharacterClasses {
public:
    // "@" begins and continues words only while the old-character option is on (any value but
    // 0); "_" continues a word that begins with "*" only then.
    explicit CharacterClasses(int oldCharacterOption);

    // LetterStart: may begin a word or a bracket.
    bool isLetterStart(char32_t c) const { return has(c, LETTER_START); }
    // An ordinary word goes on with c; every other character is in WordStop.
    bool continuesWord(char32_t c) const { return has(c, WORD); }
    // A word that begins with "*" goes on with c; every other character is in SpecialWordStop.
    bool continuesSpecialWord(char32_t c) const { return has(c, SPECIAL_WORD); }

private:
    enum : std::uint8_t { LETTER_START = 1, WORD = 2, SPECIAL_WORD = 4 };

    bool has(char32_t c, std::uint8_t flag) const {
        return c < flags_.size() && (flags_[c] & flag);
    }

    std::array<std::uint8_t, 128> flags_{};
};

}  // namespace vexa::pipeline
