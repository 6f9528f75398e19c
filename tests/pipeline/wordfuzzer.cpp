// libFuzzer target: the word conversion over the real dictionary (data/hr.dat, kw.dat). For any
// word and option setting: LookupWord answers what a linear search of the word's group gives
// and leaves CurrentWord alone; SplitSyllables leaves CurrentWord as it was and cuts a Korean
// word into syllables that join to the lower-cased word; ConvertWord either draws the word
// unchanged as plain text or collects exactly the dictionary's texts of the word or its
// syllables, taking the separator after it as the pass expects; and a word converted before,
// given its kept result, leaves every shared value as a converter that converts it anew does.
// Any difference aborts.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "casefold.h"
#include "converter.h"
#include "datafiles.h"
#include "dictgroups.h"
#include "messagesink.h"
#include "textdevice.h"
#include "utf8.h"

namespace {

using namespace vexa;

class AbortingMessages : public pipeline::MessageSink {
public:
    void showMessage(const std::u32string&, int, const std::u32string&) override { std::abort(); }
};

class CountingDevice : public engine::TextDevice {
public:
    void drawRun(const std::u32string& text, engine::RunFont font) override {
        ++runs;
        lastText = text;
        lastFont = font;
    }
    void endLine() override { std::abort(); }
    int runs = 0;
    std::u32string lastText;
    engine::RunFont lastFont = engine::RunFont::Korean;
};

engine::Converter* loadedConverter() {
    auto* loaded = new engine::Converter;
    AbortingMessages messages;
    if (!pipeline::LoadDataFiles(*loaded, VEXA_DATA_DIR, messages)) {
        std::abort();
    }
    return loaded;
}

// The converter of every input, which keeps the words it has converted.
engine::Converter& dictionaryConverter() {
    static engine::Converter* converter = loadedConverter();
    return *converter;
}

// A second one, whose kept words are dropped before each word, for comparison.
engine::Converter& anewConverter() {
    static engine::Converter* converter = loadedConverter();
    return *converter;
}

// The dictionary's answer for key by the rules of the lookup, searched row by row.
std::u32string referenceLookup(const engine::Converter& converter, std::u32string key) {
    if (key.empty() || key.size() > engine::MAX_KEY_CHARS) {
        return {};
    }
    if (converter.LargeCaseOption != 0) {
        engine::foldToLowerInPlace(key);
    }
    std::u32string group;
    const std::u32string_view shared = U"gbdl";
    const std::u32string_view owner = U"kptr";
    if (const std::size_t at = shared.find(key[0]); at != std::u32string_view::npos) {
        key[0] = owner[at];
        group = key.substr(0, 1);
    } else {
        for (const auto& shape : engine::DICT_GROUPS) {
            if (key.starts_with(shape.name) && shape.name.size() > group.size()) {
                group = shape.name;
            }
        }
    }
    for (std::size_t g = 0; g < engine::DICT_GROUPS.size(); ++g) {
        if (engine::DICT_GROUPS[g].name != group) {
            continue;
        }
        const auto& rows = converter.DictGroup[g];
        const std::size_t searched = rows.size() - 1 - converter.ArchaicCount[g];
        for (std::size_t row = 1; row <= searched; ++row) {
            if (rows[row].key == key) {
                return rows[row].value;
            }
        }
    }
    return {};
}

bool hasCapital(std::u32string_view word) {
    for (char32_t c : word) {
        if (c >= U'A' && c <= U'Z') {
            return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::uint8_t flags = data[0];
    const std::u32string word =
        fromUtf8(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));

    engine::Converter& c = dictionaryConverter();
    c.LargeCaseOption = (flags & 1) ? -1 : 0;
    c.OldCharacterOption = (flags & 2) ? 1 : 0;
    c.SetArchaicLimits(c.OldCharacterOption);
    c.KoreanText.clear();
    c.CurrentWord.clear();

    // The whole word.
    c.CurrentWord = word;
    c.LookupWord();
    if (c.CurrentWord != word || c.LookupResult != referenceLookup(c, word)) {
        std::abort();
    }
    const std::u32string whole = c.LookupResult;

    // Its syllables.
    c.SplitSyllables();
    if (c.CurrentWord != word) {
        std::abort();
    }
    const bool notKorean = c.NotKorean;
    std::u32string syllableText;
    if (!notKorean) {
        if (c.LargeCaseOption == 0 && hasCapital(word)) {
            std::abort();
        }
        std::u32string joined;
        for (const std::u32string_view syllable : c.Syllables) {
            joined += syllable;
            const std::u32string value = referenceLookup(c, std::u32string(syllable));
            syllableText += value.empty() ? std::u32string(syllable) : value;
        }
        if (c.Syllables.empty() || joined != engine::foldToLower(word)) {
            std::abort();
        }
    }

    // The conversion, with the character that follows the word on its line.
    static constexpr char32_t FOLLOWERS[] = {U' ', U'-', U'.', U'x', 0};
    const char32_t follower = FOLLOWERS[(flags >> 2) % 5];
    c.LineRest = follower == 0 ? std::u32string() : std::u32string(1, follower) + U"rest";
    const std::u32string lineRest(c.LineRest.view());
    CountingDevice device;
    c.device = &device;
    c.CurrentWord.clear();

    engine::Converter& anew = anewConverter();
    anew.LargeCaseOption = c.LargeCaseOption;
    anew.SetArchaicLimits(c.OldCharacterOption);
    anew.LookupResult = c.LookupResult;
    anew.Syllables = c.Syllables;
    anew.NotKorean = c.NotKorean;
    anew.JamoFound = c.JamoFound;
    anew.KoreanText.clear();
    anew.CurrentWord.clear();
    anew.LineRest = lineRest;
    CountingDevice anewDevice;
    anew.device = &anewDevice;
    anew.indexDictionary();
    anew.ConvertWord(word);
    anew.device = nullptr;

    c.ConvertWord(word);
    c.device = nullptr;
    if (c.LookupResult != anew.LookupResult || c.Syllables != anew.Syllables ||
        c.NotKorean != anew.NotKorean || c.JamoFound != anew.JamoFound ||
        c.KoreanText != anew.KoreanText || c.CurrentWord != anew.CurrentWord ||
        c.LineRest != anew.LineRest.view() || device.runs != anewDevice.runs ||
        device.lastText != anewDevice.lastText) {
        std::abort();
    }

    if (!c.CurrentWord.empty()) {
        std::abort();
    }
    if (whole.empty() && notKorean) {
        // Drawn unchanged as plain text; the line goes on after it.
        const int expectedRuns = word.empty() ? 0 : 1;
        if (device.runs != expectedRuns || !c.KoreanText.empty() || c.LineRest != lineRest) {
            std::abort();
        }
        if (expectedRuns == 1 &&
            (device.lastText != word || device.lastFont != engine::RunFont::Japanese)) {
            std::abort();
        }
    } else {
        std::u32string expected = whole.empty() ? syllableText : whole;
        std::u32string rest = lineRest;
        if (follower == U' ' || follower == U'.' || follower == U'-') {
            rest.erase(0, 1);
            if (follower != U'-') {
                expected += follower;
            }
        }
        if (device.runs != 0 || c.KoreanText != expected || c.LineRest != rest) {
            std::abort();
        }
    }
    c.KoreanText.clear();
    c.LineRest.clear();
    return 0;
}
