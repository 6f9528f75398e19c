// vexa-dense-pages: writes the Korean-dense pages of the side-by-side benchmark to files, for
// timing vexa-convert and the romaja peer with any process timer.
//
//   vexa-dense-pages DATA_DIR OUT_DIR MEGABYTES FILE...
//
// OUT_DIR/canonical.txt is the input of vexa-convert, OUT_DIR/revised.txt the same sentences
// for the peer. The Korean text of tools/dictaccuracy/korean-corpus.sh makes good FILEs.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "densepages.h"

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: vexa-dense-pages DATA_DIR OUT_DIR MEGABYTES FILE...\n");
        return 2;
    }
    try {
        std::vector<std::string> texts;
        for (int i = 4; i < argc; ++i) {
            std::ifstream in(argv[i], std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            if (!in) {
                throw std::runtime_error(std::string("cannot read ") + argv[i]);
            }
            texts.push_back(bytes.str());
        }
        const auto bytes = static_cast<std::size_t>(std::stod(argv[3]) * 1e6);
        const vexa::bench::DensePages pages = vexa::bench::makeDensePages(argv[1], texts, bytes);
        const std::string out = argv[2];
        std::ofstream(out + "/canonical.txt", std::ios::binary) << pages.canonical;
        std::ofstream(out + "/revised.txt", std::ios::binary) << pages.revised;
        std::printf("canonical.txt %zu bytes, revised.txt %zu bytes\n", pages.canonical.size(),
                    pages.revised.size());
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "vexa-dense-pages: %s\n", failure.what());
        return 1;
    }
    return 0;
}
