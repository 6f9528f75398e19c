#include "convertedwords.h"

#include <algorithm>

namespace vexa::engine {

ConvertedWords::ConvertedWords() : slots_(std::size_t{1} << SLOT_BITS) {}

bool ConvertedWords::keep(std::u32string_view word, Outcome outcome, std::u32string_view korean,
                          std::u32string_view lookupResult, const std::uint8_t* syllableLengths,
                          std::size_t syllableCount, bool jamoChecked, bool jamoFound) {
    Slot& slot = slots_[slotIndex(word)];
    const bool lookupEndsKorean = korean.ends_with(lookupResult);
    const std::size_t textLength =
        word.size() + korean.size() + (lookupEndsKorean ? 0 : lookupResult.size());
    if (word.size() > MAX_WORD_CHARS || syllableCount > MAX_SYLLABLES ||
        textLength > slot.text.size()) {
        return false;
    }
    slot.generation = generation_;
    slot.outcome = outcome;
    slot.jamoChecked = jamoChecked;
    slot.jamoFound = jamoFound;
    slot.wordLength = static_cast<std::uint8_t>(word.size());
    slot.koreanLength = static_cast<std::uint8_t>(korean.size());
    slot.lookupLength = static_cast<std::uint8_t>(lookupResult.size());
    slot.lookupEndsKorean = lookupEndsKorean;
    slot.syllableCount = static_cast<std::uint8_t>(syllableCount);
    std::copy_n(syllableLengths, syllableCount, slot.syllableLengths.begin());
    auto at = std::copy(word.begin(), word.end(), slot.text.begin());
    at = std::copy(korean.begin(), korean.end(), at);
    if (!lookupEndsKorean) {
        std::copy(lookupResult.begin(), lookupResult.end(), at);
    }
    return true;
}

void ConvertedWords::forget() {
    // A slot from before belongs to an older generation and is never found again; only when
    // the counter comes round must the slots be emptied for real.
    if (++generation_ == 0) {
        std::fill(slots_.begin(), slots_.end(), Slot{});
        generation_ = 1;
    }
}

}  // namespace vexa::engine
