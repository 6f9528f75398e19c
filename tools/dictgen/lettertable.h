#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexa::dictgen {

// One Hangul letter as romanization.txt lists it: its compatibility jamo, the conjoining jamo
// that stands for it inside a syllable, and its spellings, the canonical one first.
struct Letter {
    char32_t compatibility = 0;
    char32_t conjoining = 0;
    std::vector<std::u32string> spellings;  // an initial ㅇ has the one empty spelling
    bool archaic = false;
};

// The spellings of one syllable: its initial, vowel and final, each an index into the
// table's letters of that kind (final -1: none).
struct SyllableLetters {
    int initial = 0;
    int vowel = 0;
    int final = -1;
};

// The Hangul letters and their Latin spellings, read from romanization.txt. The modern
// letters are in the order of the Unicode syllable block, so that their places compose the
// precomposed syllables.
class LetterTable {
public:
    // Reads the table; throws std::runtime_error naming the line of a malformed entry.
    static LetterTable load(const std::string& path);

    const std::vector<Letter>& initials() const { return initials_; }
    const std::vector<Letter>& vowels() const { return vowels_; }
    const std::vector<Letter>& finals() const { return finals_; }

    // The letters of a modern precomposed syllable (U+AC00..U+D7A3).
    static SyllableLetters lettersOf(char32_t syllable);

    // The key of a modern syllable written with the canonical spelling of each letter.
    std::u32string canonicalKey(char32_t syllable) const;

    // Every other spelling of a modern syllable that the letter tables accept, from its vowel's
    // and its final's alternates, in table order; the initial keeps its canonical spelling,
    // since the lookup itself reads g, d, b and l at the start of a key as k, t, p and r.
    std::vector<std::u32string> alternateKeys(char32_t syllable) const;

    // Composes one syllable of an Old Hangul entry written with canonical spellings (archaic
    // letters included): a modern syllable as its precomposed character, one with an archaic
    // letter as conjoining jamo. An archaic letter spelled like a modern one stands in its
    // place, so "jang" is 자ᇰ with the old final ng. Empty when the text is not one syllable.
    std::u32string composeSyllable(std::u32string_view spelling) const;

    // The modern compatibility letters U+3131..U+3163 with their spellings: a consonant's
    // initial spellings, then those of its final that differ.
    std::vector<std::pair<char32_t, std::vector<std::u32string>>> compatibilityLetters() const;

private:
    std::vector<Letter> initials_;
    std::vector<Letter> vowels_;
    std::vector<Letter> finals_;
};

}  // namespace vexa::dictgen
