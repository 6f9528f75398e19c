// vexa-dictgen: writes the dictionary files hr.dat and kw.dat from their sources.
//
//   vexa-dictgen SOURCE_DIR OUTPUT_DIR [--counts]
//
// With --counts it also prints, per group, how many rows each kind of entry took.

#include <cstdio>
#include <exception>
#include <string>

#include "dictionarybuilder.h"
#include "utf8.h"

namespace {

// The enum value of a row's kind is its index into the counts, so the seven kind columns of the
// header must stay in the order of RowKind and agree with ROW_KINDS in number. A new kind needs a
// heading here, and one more dash column with it.
void printCounts(const vexa::dictgen::Dictionary& dictionary) {
    using vexa::dictgen::RowKind;
    std::printf(
        "| Group | Rows | KS X 1001 | Whole words | Alternates | Further syllables | Letters "
        "| Symbols | Archaic |\n|---|---|---|---|---|---|---|---|---|\n");
    int totals[vexa::dictgen::ROW_KINDS] = {};
    // The place g also picks the group's name from DICT_GROUPS, so both lists must keep the same
    // order.
    for (std::size_t g = 0; g < dictionary.groups.size(); ++g) {
        int counts[vexa::dictgen::ROW_KINDS] = {};
        for (const auto& row : dictionary.groups[g]) {
            ++counts[static_cast<int>(row.kind)];
            ++totals[static_cast<int>(row.kind)];
        }
        std::printf("| %s | %zu", vexa::toUtf8(vexa::engine::DICT_GROUPS[g].name).c_str(),
                    dictionary.groups[g].size());
        for (int count : counts) {
            std::printf(" | %d", count);
        }
        std::printf(" |\n");
    }
    std::printf("| all | %d", vexa::engine::DICT_ITEM_COUNT);
    for (int total : totals) {
        std::printf(" | %d", total);
    }
    std::printf(" |\n");
}

}  // namespace

int main(int argc, char** argv) {
    // The optional argument can only be --counts, so further down argc == 4 alone means that the
    // counts are wanted.
    if (argc < 3 || argc > 4 || (argc == 4 && std::string(argv[3]) != "--counts")) {
        std::fprintf(stderr, "usage: vexa-dictgen SOURCE_DIR OUTPUT_DIR [--counts]\n");
        return 2;
    }
    try {
        const vexa::dictgen::Dictionary dictionary = vexa::dictgen::buildDictionary(argv[1]);
        // The dictionary is complete before this call: sources that fail to build end in the catch
        // without writeDataFiles having run.
        vexa::dictgen::writeDataFiles(dictionary, argv[2]);
        if (argc == 4) {
            printCounts(dictionary);
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "vexa-dictgen: %s\n", failure.what());
        return 1;
    }
    return 0;
}
