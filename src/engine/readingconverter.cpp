// The converter's side of the reading guess: which words it reads, and the model's loading.

#include <algorithm>
#include <string>

#include "converter.h"
#include "readingguess.h"

namespace vexa::engine {

namespace {

bool isModernSyllable(char32_t c) {
    return c >= 0xAC00 && c <= 0xD7A3;
}

}  // namespace

std::u32string Converter::LoadReadingModel(const std::string& path) {
    auto guess = std::make_shared<ReadingGuess>();
    std::u32string message = guess->load(path);
    if (!message.empty()) {
        readingGuess.reset();
        return message;
    }
    // Only the modern rows: the archaic ones never name a precomposed syllable.
    for (std::size_t g = 0; g < DictGroup.size(); ++g) {
        const int modernRows = DICT_GROUPS[g].rows - DICT_GROUPS[g].archaicRows;
        for (int row = 1; row <= modernRows && row < static_cast<int>(DictGroup[g].size()); ++row) {
            const std::u32string& value = DictGroup[g][row].value;
            if (value.size() == 1 && isModernSyllable(value.front()))
                guess->allowSyllable(value.front());
        }
    }
    readingGuess = std::move(guess);
    return {};
}

bool Converter::guessReading(const std::u32string& word) {
    if (ReadingGuessOption == 0 || !readingGuess || !readingGuess->ready() || followsHyphen_ ||
        (!LineRest.empty() && LineRest.front() == HyphenMark.front()) || word.empty())
        return false;
    // The model reads the letters of the tables only: a special word or one with "@" keeps
    // the fixed rules, and capitals count only as the large-case option says.
    std::string letters;
    letters.reserve(word.size());
    for (char32_t c : word) {
        if (c >= U'A' && c <= U'Z') {
            if (LargeCaseOption == 0)
                return false;
            c += U'a' - U'A';
        }
        if (c < U'a' || c > U'z' || std::u32string_view(U"fqvxz").find(c) != std::u32string::npos)
            return false;
        letters += static_cast<char>(c);
    }

    const std::u32string* reading = readingGuess->remembered(letters);
    if (reading == nullptr) {
        // The reading of the fixed cut, when every syllable of it is a modern one the
        // dictionary holds.
        SplitSyllables();
        std::u32string parserReading;
        if (!NotKorean) {
            const std::vector<std::u32string> syllables = Syllables;
            const std::u32string typed = CurrentWord;
            for (const std::u32string& syllable : syllables) {
                CurrentWord = syllable;
                LookupWord();
                if (LookupResult.size() != 1 || !isModernSyllable(LookupResult.front())) {
                    parserReading.clear();
                    break;
                }
                parserReading += LookupResult;
            }
            CurrentWord = typed;
        }
        reading = &readingGuess->decode(letters, parserReading);
    }
    if (reading->empty())
        return false;
    KoreanText += *reading;
    CurrentWord.clear();
    return true;
}

}  // namespace vexa::engine
