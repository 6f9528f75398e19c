#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vexa::engine {

// What converting one word did, kept so that the same word met again is given the same result
// without being looked up and cut again. Text is short and repetitive: a page uses a few
// thousand distinct words many times over. Every text is held in the slot itself, so that
// finding and replaying a word reads one slot and nothing else.
//
// A slot belongs to one state of the things a conversion reads besides the word (the options,
// the hidden archaic rows, the dictionary and the letter tables): forget() drops every slot
// when one of them changes.
class ConvertedWords {
public:
    // How the word was converted.
    enum class Outcome : std::uint8_t {
        WholeWord,  // found whole: its value was added to KoreanText
        Syllables,  // cut: its syllables' Hangul (or letters) were added to KoreanText
        NotKorean,  // rejected by the cut: drawn as plain text
    };

    // The words kept are of at most this many characters, and their texts together fit in a
    // slot; a longer word is converted every time.
    static constexpr std::size_t MAX_WORD_CHARS = 12;
    static constexpr std::size_t MAX_SYLLABLES = MAX_WORD_CHARS;

    // One word's result in 128 bytes, so that a slot takes two cache lines and the table stays
    // small enough for the processor's second-level cache.
    struct alignas(128) Slot {
        std::uint32_t generation = 0;  // the slot is in use when it equals the table's
        Outcome outcome = Outcome::WholeWord;
        bool jamoChecked = false;  // the cut tested a letter class, leaving JamoFound as below
        bool jamoFound = false;
        std::uint8_t wordLength = 0;
        std::uint8_t koreanLength = 0;  // what the word added to KoreanText
        std::uint8_t lookupLength = 0;  // LookupResult afterwards
        // LookupResult is the end of the added Korean text (the value of the whole word or of
        // the last syllable), else it follows the Korean text.
        bool lookupEndsKorean = false;
        std::uint8_t syllableCount = 0;
        // The syllables of the cut (Syllables afterwards) are the word's first letters, taken
        // in these lengths.
        std::array<std::uint8_t, MAX_SYLLABLES> syllableLengths{};
        // The word, then the added Korean text, then LookupResult unless it ends the Korean.
        std::array<char32_t, 26> text{};

        std::u32string_view word() const { return {text.data(), wordLength}; }
        std::u32string_view korean() const { return {text.data() + wordLength, koreanLength}; }
        std::u32string_view lookupResult() const {
            const std::size_t end = wordLength + koreanLength;
            return lookupEndsKorean
                       ? std::u32string_view(text.data() + end - lookupLength, lookupLength)
                       : std::u32string_view(text.data() + end, lookupLength);
        }
    };
    static_assert(sizeof(Slot) == 128);

    ConvertedWords();

    // The slot of word, or null when it is not kept.
    const Slot* find(std::u32string_view word) const {
        const Slot& slot = slots_[slotIndex(word)];
        return slot.generation == generation_ && slot.word() == word ? &slot : nullptr;
    }

    // Keeps a word's result in its slot, in place of whatever the slot held. False (nothing
    // kept) when the texts do not fit in a slot.
    bool keep(std::u32string_view word, Outcome outcome, std::u32string_view korean,
              std::u32string_view lookupResult, const std::uint8_t* syllableLengths,
              std::size_t syllableCount, bool jamoChecked, bool jamoFound);

    // Drops every kept word.
    void forget();

private:
    static constexpr std::size_t SLOT_BITS = 13;

    static std::size_t slotIndex(std::u32string_view word) {
        // FNV-1a over the characters, then the high bits of a Fibonacci hash.
        std::uint64_t hash = 0xCBF29CE484222325ULL;
        for (char32_t c : word) {
            hash = (hash ^ c) * 0x100000001B3ULL;
        }
        return static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15ULL) >> (64 - SLOT_BITS));
    }

    std::vector<Slot> slots_;
    std::uint32_t generation_ = 1;
};

}  // namespace vexa::engine
