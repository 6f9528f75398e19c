// The cost of a dictionary lookup and of converting one word, on a dictionary of the full
// 3,973-row shape of the data files.

#include <benchmark/benchmark.h>

#include <set>
#include <string>
#include <vector>

#include "converter.h"
#include "dictgroups.h"
#include "textdevice.h"
#include "utf8.h"

namespace {

using vexa::engine::Converter;
using vexa::engine::DICT_GROUPS;

// Counts what is drawn so that the drawing cannot be optimised away.
class CountingDevice : public vexa::engine::TextDevice {
public:
    void drawRun(const std::u32string& text, vexa::engine::RunFont) override {
        characters += text.size();
    }
    void endLine() override {}
    std::size_t characters = 0;
};

// Words of a typical page: greetings, sentences cut into words, a word with a special prefix,
// and words that are not Korean.
const std::vector<std::u32string> PAGE_WORDS = {
    U"annyeonghaseyo", U"kamsahamnida",    U"hangeul", U"seoul",    U"saranghae",
    U"cheoeum",        U"boepgetseumnida", U"jeoneun", U"ilbon",    U"saram",
    U"imnida",         U"hanguk",          U"mal",     U"gongbu",   U"hago",
    U"isseoyo",        U"*sarang",         U"Tokyo",   U"computer", U"xerox",
};

// The syllables of PAGE_WORDS as the splitter cuts them, with the first character as the
// dictionary stores it (g, b, d and l under k, p, t and r).
const std::vector<std::u32string> PAGE_KEYS = {
    U"an",   U"nyeong", U"ha",   U"se",   U"yo",   U"kam",    U"sa",    U"ham", U"ni",   U"ta",
    U"han",  U"keul",   U"seo",  U"ul",   U"rang", U"hae",    U"cheo",  U"eum", U"poep", U"ket",
    U"seum", U"jeo",    U"neun", U"il",   U"pon",  U"ram",    U"im",    U"kuk", U"mal",  U"kong",
    U"pu",   U"ko",     U"i",    U"sseo", U"*sa",  U"hanguk", U"seoul",
};

// Fills every row of every group: the page's keys at the end of the searched rows, where a
// linear scan would find them last, and made-up keys of the group's shape everywhere else.
void fillFullDictionary(Converter& converter) {
    converter.LoadJamoTables();
    converter.clearDictionary();
    std::vector<std::vector<std::u32string>> wanted(DICT_GROUPS.size());
    for (const auto& key : PAGE_KEYS) {
        const int g = vexa::engine::storedKeyGroup(key);
        if (g >= 0) {
            wanted[static_cast<std::size_t>(g)].push_back(key);
        }
    }
    for (std::size_t g = 0; g < DICT_GROUPS.size(); ++g) {
        auto& rows = converter.DictGroup[g];
        const int modern = DICT_GROUPS[g].rows - DICT_GROUPS[g].archaicRows;
        std::set<std::u32string> used(wanted[g].begin(), wanted[g].end());
        std::size_t next = 0;
        for (std::size_t row = 1; row < rows.size(); ++row) {
            const int fromEnd = modern - static_cast<int>(row);
            if (fromEnd >= 0 && fromEnd < static_cast<int>(wanted[g].size())) {
                rows[row] = {wanted[g][static_cast<std::size_t>(fromEnd)], U"한"};
                continue;
            }
            std::u32string key;
            do {
                key.assign(DICT_GROUPS[g].name);
                key.append(converter.Vowels[next % converter.Vowels.size()]);
                key.append(
                    converter.Finals[(next / converter.Vowels.size()) % converter.Finals.size()]);
                ++next;
            } while (used.count(key) != 0);
            used.insert(key);
            rows[row] = {key, U"가"};
        }
    }
    converter.indexDictionary();
}

void BM_LookupWord(benchmark::State& state) {
    Converter converter;
    fillFullDictionary(converter);
    converter.SetArchaicLimits(0);
    // Hits, keys in g and d that are searched under k and t, misses and refused keys.
    const std::vector<std::u32string> keys = {U"nyeong", U"geul",   U"da", U"seoul",
                                              U"kamsa",  U"hanguk", U"xa", U"kamsahamnida",
                                              U"ppyam",  U"Han"};
    std::size_t found = 0;
    for (auto _ : state) {
        for (const auto& key : keys) {
            converter.CurrentWord = key;
            converter.LookupWord();
            found += converter.LookupResult.size();
        }
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * keys.size()));
}
BENCHMARK(BM_LookupWord);

void BM_ConvertWord(benchmark::State& state) {
    Converter converter;
    fillFullDictionary(converter);
    converter.SetArchaicLimits(0);
    CountingDevice device;
    converter.device = &device;
    // The Korean words of the page must convert from the dictionary alone, or the figure
    // would measure the fallback to letters instead.
    for (const auto& word : PAGE_WORDS) {
        converter.LineRest.clear();
        converter.ConvertWord(word);
        if (converter.KoreanText.find_first_of(U"abcdefghijklmnopqrstuvwxyz") !=
            std::u32string::npos) {
            fprintf(stderr, "%s\n", vexa::toUtf8(converter.KoreanText).c_str());
            state.SkipWithError("a syllable of the page is missing from the fixture dictionary");
            return;
        }
        converter.KoreanText.clear();
    }
    for (auto _ : state) {
        for (const auto& word : PAGE_WORDS) {
            converter.LineRest = U" ";
            converter.ConvertWord(word);
        }
        converter.EmitRun();
    }
    benchmark::DoNotOptimize(device.characters);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * PAGE_WORDS.size()));
}
BENCHMARK(BM_ConvertWord);

}  // namespace

BENCHMARK_MAIN();
