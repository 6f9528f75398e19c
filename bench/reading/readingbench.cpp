// The conversion pass with the reading guess on, headless, over a Korean-dense page of about
// 4 MB: sentences written by ear, letter by letter and in the official romanization, repeated
// as words repeat in real text. Reports megabytes of UTF-8 input per second, with the guess on
// and off, and the time to load the model.

#include <benchmark/benchmark.h>

#include <string>

#include "conversionpass.h"
#include "converter.h"
#include "datafiles.h"
#include "messagesink.h"
#include "passhost.h"
#include "readingguess.h"
#include "textdevice.h"
#include "utf8.h"

namespace {

using namespace vexa;

class DiscardDevice : public engine::TextDevice {
public:
    void drawRun(const std::u32string& text, engine::RunFont) override {
        characters += text.size();
    }
    void endLine() override {}
    std::size_t characters = 0;
};

class NullHost : public pipeline::PassHost {
public:
    engine::TextDevice& outputDevice(bool) override { return device; }
    int prepareScreenPage(int) override { return 40; }
    void preparePrinter() override {}
    void showProgressCaption(const std::u32string&) override {}
    void hideProgressCaption() override {}
    void drawProgressBar(int, int) override {}
    void repaintStatusBar() override {}
    void processEvents() override {}
    void layoutWindow() override {}
    void restoreNormalPointer() override {}
    void showMessage(const std::u32string&, int, const std::u32string&) override {}
    void reportUnexpectedError(const std::u32string&, int) override {}
    DiscardDevice device;
};

class SilentMessages : public pipeline::MessageSink {
public:
    void showMessage(const std::u32string&, int, const std::u32string&) override {}
};

const char* const SENTENCES[] = {
    "jeoneun hakssaengimnida. hangugeoreul gongbuhamnida. ireumi mwoyeyo?",
    "uri eomeonineun maeil achime keompyuteoreul kyeoseo nyuseureul bomnida.",
    "i phaileul yeolmyeon seoljeongi bakkwimnida. jeokyong malaya keoskwa kachi hamnida",
    "tangsineun eodieseo wasseoyo? jeoneun ilboneseo wasseumnida. mannaseo pangawoyo.",
    "sarangeun orae chamgo sarangeun onyuhamyeo sigihaji anihamyeo",
    "gyeolgwa jeogyong mareul hal su isseumnida. hangugeoreul gongbuhaneun saramdeul",
    "pillyohamyeon malsseumhaseyo. nalssiga jonneyo. chaegeul ikko eumageul deunneun geoseul",
};

std::string densePage(std::size_t bytes) {
    std::string page;
    for (std::size_t i = 0; page.size() < bytes; ++i) {
        page += SENTENCES[i % std::size(SENTENCES)];
        page += "\r\n";
    }
    return page;
}

void convertPage(benchmark::State& state, bool guess) {
    SilentMessages messages;
    engine::Converter converter;
    if (!pipeline::LoadDataFiles(converter, VEXA_DATA_DIR, messages)) {
        state.SkipWithError("hr.dat and kw.dat are not in the source tree");
        return;
    }
    const std::u32string message = converter.LoadReadingModel(VEXA_DATA_DIR "/reading.dat");
    if (!message.empty()) {
        state.SkipWithError(toUtf8(message).c_str());
        return;
    }
    const std::string page = densePage(4 << 20);
    const std::u32string text = fromUtf8(page);
    NullHost host;
    pipeline::ConversionPass pass(converter, host);
    pass.ReadingGuessOption = guess ? -1 : 0;
    pass.CutPageLines(text);
    for (auto _ : state) {
        pass.ConvertPass();
        benchmark::DoNotOptimize(host.device.characters);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}

void BM_KoreanDensePage_GuessOn(benchmark::State& state) {
    convertPage(state, true);
}
void BM_KoreanDensePage_GuessOff(benchmark::State& state) {
    convertPage(state, false);
}

void BM_LoadReadingModel(benchmark::State& state) {
    for (auto _ : state) {
        engine::ReadingGuess guess;
        benchmark::DoNotOptimize(guess.load(VEXA_DATA_DIR "/reading.dat"));
    }
}

BENCHMARK(BM_KoreanDensePage_GuessOn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KoreanDensePage_GuessOff)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadReadingModel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
