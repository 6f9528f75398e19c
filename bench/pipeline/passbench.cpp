// The whole conversion pass, headless: a generated mixed page cut into lines and converted to a
// device that discards the runs. Reports megabytes of UTF-8 input per second and the growth of
// the cost with the number of lines. Beside it, a Korean-dense page: every word romanized Korean
// in the careful canonical spelling, sentences of the Korean whole words of data/words.txt.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "conversionpass.h"
#include "converter.h"
#include "datafiles.h"
#include "densepages.h"
#include "dictgroups.h"
#include "messagesink.h"
#include "pagegenerator.h"
#include "passhost.h"
#include "textdevice.h"
#include "utf8.h"

namespace {

using namespace vexa;

class DiscardDevice : public engine::TextDevice {
public:
    void drawRun(const std::u32string& text, engine::RunFont) override {
        characters += text.size();
    }
    void endLine() override { ++lines; }
    std::size_t characters = 0;
    std::size_t lines = 0;
};

// A host with a view of 40 lines whose progress display and event loop cost nothing.
class NullHost : public pipeline::PassHost {
public:
    engine::TextDevice& outputDevice(bool) override { return device; }
    int prepareScreenPage(int) override { return 40; }
    void showMessage(const std::u32string&, int, const std::u32string&) override { failed = true; }
    void reportUnexpectedError(const std::u32string&, int) override { failed = true; }
    DiscardDevice device;
    bool failed = false;
};

class SilentMessages : public pipeline::MessageSink {
public:
    void showMessage(const std::u32string&, int, const std::u32string&) override {}
};

// The real dictionary when its files are in the source tree, else the page's words as whole
// words in a dictionary of the full shape.
engine::Converter& benchConverter(std::string& dictionaryName) {
    static engine::Converter converter;
    static std::string name;
    if (name.empty()) {
        SilentMessages messages;
        const std::filesystem::path data = VEXA_DATA_DIR;
        if (std::filesystem::exists(data / "hr.dat") && std::filesystem::exists(data / "kw.dat") &&
            pipeline::LoadDataFiles(converter, data.string(), messages)) {
            name = "real dictionary";
        } else {
            converter.clearDictionary();
            for (const std::u32string& word : bench::pageWords()) {
                const int group = engine::storedKeyGroup(word);
                if (group >= 0 && word.size() <= engine::MAX_KEY_CHARS) {
                    auto& rows = converter.DictGroup[static_cast<std::size_t>(group)];
                    for (std::size_t row = 1; row < rows.size(); ++row) {
                        if (rows[row].key.empty()) {
                            rows[row] = {word, U"한글" + word};
                            break;
                        }
                    }
                }
            }
            converter.indexDictionary();
            name = "fixture dictionary";
        }
    }
    dictionaryName = name;
    return converter;
}

// Converts the generated page of state.range(0) lines; with cutFirst, each iteration also cuts
// the text into PageLines, as a paste does.
void runPass(benchmark::State& state, bool cutFirst) {
    const auto lineCount = static_cast<std::size_t>(state.range(0));
    const std::u32string page = bench::generatePage(lineCount);
    const std::size_t bytes = toUtf8(page).size();
    std::string dictionaryName;
    engine::Converter& converter = benchConverter(dictionaryName);
    NullHost host;
    pipeline::ConversionPass pass(converter, host);
    pass.CutPageLines(page);

    for (auto _ : state) {
        if (cutFirst) {
            pass.CutPageLines(page);
        }
        pass.ConvertPass();
        benchmark::DoNotOptimize(host.device.characters);
    }
    if (host.failed || host.device.lines + 1 < lineCount) {
        state.SkipWithError("the pass failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.SetComplexityN(static_cast<int64_t>(lineCount));
    state.SetLabel(dictionaryName + ", " + std::to_string(bytes / 1000) + " kB");
}

void BM_ConvertPass(benchmark::State& state) {
    runPass(state, false);
}
void BM_CutAndConvertPass(benchmark::State& state) {
    runPass(state, true);
}

// The Korean-dense page of about state.range(0) kB, cut as the command-line converter cuts it.
void BM_ConvertPassKoreanDense(benchmark::State& state) {
    const auto kilobytes = static_cast<std::size_t>(state.range(0));
    std::ifstream words(std::string(VEXA_DATA_DIR) + "/words.txt", std::ios::binary);
    std::ostringstream text;
    text << words.rdbuf();
    const std::string page =
        bench::makeDensePages(VEXA_DATA_DIR, {text.str()}, kilobytes * 1000).canonical;
    std::string dictionaryName;
    engine::Converter& converter = benchConverter(dictionaryName);
    NullHost host;
    pipeline::ConversionPass pass(converter, host);
    pass.CutPageLinesFromUtf8(page);
    const auto lineCount = static_cast<std::size_t>(pass.LastLine + 1);
    for (auto _ : state) {
        pass.ConvertPass();
        benchmark::DoNotOptimize(host.device.characters);
    }
    if (host.failed || host.device.lines + 1 < lineCount) {
        state.SkipWithError("the pass failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
    state.SetLabel(dictionaryName + ", Korean-dense, " + std::to_string(lineCount) + " lines");
}

BENCHMARK(BM_ConvertPassKoreanDense)->Arg(1'300)->Arg(13'000)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ConvertPass)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_CutAndConvertPass)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
