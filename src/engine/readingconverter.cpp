// The converter's side of the reading guess: which words it reads, and the model's loading.

#include <algorithm>
#include <string>

#include "converter.h"
#include "readingguess.h"

namespace vexa::engine {

namespace {

// The kind of a line with a hyphen between letters, whose words the guess leaves alone.
constexpr int CAREFUL_LINE = 2;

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

std::string Converter::guessLetters(std::u32string_view word) const {
    // The model reads the letters of the tables only: a special word or one with "@" keeps
    // the fixed rules, and capitals count only as the large-case option says.
    std::string letters;
    letters.reserve(word.size());
    for (char32_t c : word) {
        if (c >= U'A' && c <= U'Z') {
            if (LargeCaseOption == 0)
                return {};
            c += U'a' - U'A';
        }
        if (c < U'a' || c > U'z' || std::u32string_view(U"fqvxz").find(c) != std::u32string::npos)
            return {};
        letters += static_cast<char>(c);
    }
    return letters;
}

bool Converter::guessReading(const std::u32string& word) {
    if (ReadingGuessOption == 0 || !readingGuess || !readingGuess->ready() || followsHyphen_ ||
        (!LineRest.empty() && LineRest.front() == HyphenMark.front()))
        return false;
    const std::string letters = guessLetters(word);
    if (letters.empty())
        return false;

    if (officialLine_ < 0) {
        // The first word read in a line weighs the words of the rest of the line with it. A
        // hyphen between letters is a careful writer's mark for the fixed cut: he writes one
        // wherever the cut would go wrong, so the whole line keeps it.
        std::vector<std::string> words{letters};
        bool hyphenated = false;
        std::size_t at = 0;
        const auto isLetter = [](char32_t c) {
            return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
        };
        while (at < LineRest.size()) {
            if (!isLetter(LineRest[at])) {
                hyphenated = hyphenated || (LineRest[at] == HyphenMark.front() && at > 0 &&
                                            isLetter(LineRest[at - 1]) &&
                                            at + 1 < LineRest.size() && isLetter(LineRest[at + 1]));
                ++at;
                continue;
            }
            std::size_t end = at;
            while (end < LineRest.size() && isLetter(LineRest[end]))
                ++end;
            std::string next = guessLetters(std::u32string_view(LineRest).substr(at, end - at));
            if (!next.empty())
                words.push_back(std::move(next));
            at = end;
        }
        officialLine_ = hyphenated ? CAREFUL_LINE : readingGuess->officialLine(words) ? 1 : 0;
    }
    if (officialLine_ == CAREFUL_LINE)
        return false;
    const bool official = officialLine_ == 1;

    const std::u32string* reading = readingGuess->remembered(letters, official);
    if (reading == nullptr) {
        // The reading of the fixed cut, when every syllable of it is a modern one the
        // dictionary holds.
        const std::u32string found = LookupResult;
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
        LookupResult = found;
        reading = &readingGuess->choose(letters, !NotKorean, parserReading, official);
    }
    if (reading->empty())
        return false;
    KoreanText += *reading;
    CurrentWord.clear();
    return true;
}

}  // namespace vexa::engine
