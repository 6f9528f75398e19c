#pragma once

#include <bitset>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "readingmodel.h"
#include "readingspellings.h"

namespace vexa::engine {

// The reading guess: for a romanized word, the Hangul a Korean writer most likely meant. Every
// reading the letters can spell (the letter tables' spellings, the official romanization, the
// sound changes a writer by ear writes and his common slips) is weighed by the syllable model
// of Korean, and the likeliest wins. Decoded words are kept, since words repeat.
class ReadingGuess {
public:
    ReadingGuess();

    // Reads the model file; empty when the guess is ready, else a message for the user that
    // says why it cannot be used.
    std::u32string load(const std::string& path);
    bool ready() const { return model_.loaded(); }
    const ReadingModel& model() const { return model_; }

    // The syllables a reading may use besides those the model has seen: the dictionary's.
    // Forgets the words decoded so far.
    void allowSyllable(char32_t syllable);
    void clearAllowedSyllables();

    // The kept reading of a word, or nullptr when it has not been decoded yet.
    const std::u32string* remembered(std::string_view word) const;

    // Decodes a word of lower-case letters and keeps the result. parserReading is the reading
    // of the letter tables' fixed cut (empty when it rejects the word or lacks a syllable): it
    // stands unless another reading is clearly likelier, and without it only the official
    // romanization is tried. Returns the reading, empty when the letters spell none.
    const std::u32string& decode(std::string_view word, std::u32string_view parserReading);

    // The best reading of a word with one set of letters, and its score (log10); an empty
    // reading when there is none.
    std::pair<std::u32string, float> bestReading(std::string_view word,
                                                 const ReadingSpellings& spellings) const;

    // log10 probability of a whole reading as one word.
    float wordScore(std::u32string_view reading) const;

    const ReadingSpellings& dictionaryLetters() const { return dictionaryLetters_; }
    const ReadingSpellings& officialLetters() const { return officialLetters_; }

private:
    bool allowed(char32_t syllable) const;

    ReadingModel model_;
    ReadingSpellings dictionaryLetters_{ReadingSpellings::Letters::Dictionary};
    ReadingSpellings officialLetters_{ReadingSpellings::Letters::Official};
    std::bitset<11172> dictionarySyllables_;
    std::unordered_map<std::string, std::u32string> decoded_;
};

}  // namespace vexa::engine
