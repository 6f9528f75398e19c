// Reading the data files when hr.dat begins with one huge item: the item is read and dropped
// past its bound, so the time grows linearly with the file and the memory does not grow at all.
// Reports megabytes read per second and the process's peak resident memory after each size.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "converter.h"
#include "datafiles.h"
#include "dictgroups.h"
#include "messagesink.h"

namespace {

using namespace vexa;

class SilentMessages : public pipeline::MessageSink {
public:
    void showMessage(const std::u32string&, int, const std::u32string&) override {}
};

// hr.dat with a first item of megabytes MB of "x", then the other items; kw.dat of short items.
// Written in blocks, so that making the files costs no memory either.
std::filesystem::path writeFiles(long megabytes) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vexa-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    const std::filesystem::path directory = pattern;
    std::ofstream keys(directory / "hr.dat", std::ios::binary);
    const std::string block(1 << 20, 'x');
    for (long i = 0; i < megabytes; ++i) {
        keys << block;
    }
    std::ofstream values(directory / "kw.dat", std::ios::binary);
    for (int item = 0; item < engine::DICT_ITEM_COUNT; ++item) {
        keys << "\r\nka";
        values << "가\r\n";
    }
    return directory;
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_LoadDataFilesWithHugeItem(benchmark::State& state) {
    const std::filesystem::path directory = writeFiles(state.range(0));
    if (directory.empty()) {
        state.SkipWithError("cannot create a temporary directory");
        return;
    }
    SilentMessages messages;
    for (auto _ : state) {
        engine::Converter converter;
        if (!pipeline::LoadDataFiles(converter, directory.string(), messages)) {
            state.SkipWithError("the data files could not be read");
            break;
        }
        benchmark::DoNotOptimize(converter.DictGroup[0][1].key.size());
    }
    state.SetBytesProcessed(state.iterations() * (state.range(0) << 20));
    state.counters["peak_rss_MB"] = peakMegabytes();
    std::filesystem::remove_all(directory);
}
BENCHMARK(BM_LoadDataFilesWithHugeItem)
    ->Arg(1)
    ->Arg(16)
    ->Arg(64)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
