#include "converter.h"
#include "failure.h"
#include "textdevice.h"

namespace vexa::engine {

void Converter::ConvertWord(const std::u32string& word) {
    CurrentWord = word;
    LookupWord();
    // A whole word of the dictionary wins over the reading guess; a word that is one syllable
    // is the fixed cut's reading, which the guess weighs like any other.
    const bool wholeWord =
        !LookupResult.empty() && (LookupResult.size() > 1 || ReadingGuessOption == 0);
    if (wholeWord || (!LookupResult.empty() && !guessReading(word))) {
        KoreanText += LookupResult;
        CurrentWord.clear();
    } else if (LookupResult.empty() && !guessReading(word)) {
        SplitSyllables();
        if (NotKorean) {
            // The word stays as typed in CurrentWord and is drawn as plain text; the character
            // after it is left to the caller.
            EmitRun();
            followsHyphen_ = false;
            return;
        }
        for (const std::u32string& syllable : Syllables) {
            CurrentWord = syllable;
            LookupWord();
            // A syllable the dictionary lacks is still part of the Korean run, as its letters.
            KoreanText += LookupResult.empty() ? syllable : LookupResult;
            CurrentWord.clear();
        }
    }

    // One hyphen, space or full stop right after a converted word is taken off the line; the
    // space and the full stop stay in the Korean run so that a sentence is drawn as one run.
    followsHyphen_ = false;
    if (LineRest.empty()) {
        return;
    }
    const char32_t separator = LineRest.front();
    followsHyphen_ = separator == HyphenMark.front();
    if (separator == HyphenMark.front() || separator == U' ' || separator == U'.') {
        LineRest.erase(0, 1);
        if (separator != HyphenMark.front()) {
            KoreanText += separator;
        }
    }
}

void Converter::EmitRun() {
    // A run drawn between two words parts them: the next word does not follow a hyphen.
    followsHyphen_ = false;
    if ((!KoreanText.empty() || !CurrentWord.empty()) && device == nullptr) {
        throw Failure(FAILURE_INTERNAL);
    }
    if (!KoreanText.empty()) {
        device->drawRun(KoreanText, RunFont::Korean);
        KoreanText.clear();
    }
    if (!CurrentWord.empty()) {
        device->drawRun(CurrentWord, RunFont::Japanese);
        CurrentWord.clear();
    }
}

}  // namespace vexa::engine
