// vexa-helpgen: writes the parts of the help page that come from the dictionary's sources.
//
//   vexa-helpgen SOURCE_DIR PAGE OUTPUT
//
// Reads romanization.txt and starkeys.txt from SOURCE_DIR and the help page PAGE, and writes
// the page to OUTPUT (which may be PAGE itself) with its generated sections filled afresh.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>

#include "dictionarysources.h"
#include "helppage.h"
#include "lettertable.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(path + ": cannot be read");
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes a file beside path and renames it into place, so that a failed write leaves the old
// page whole.
void writeFile(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".new";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::filesystem::remove(temporary);
        throw std::runtime_error(path + ": cannot be written");
    }
    std::filesystem::rename(temporary, path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: vexa-helpgen SOURCE_DIR PAGE OUTPUT\n");
        return 2;
    }
    const std::string sources = argv[1];
    try {
        const auto letters = vexa::dictgen::LetterTable::load(sources + "/romanization.txt");
        const auto keys = vexa::dictgen::loadSpecialKeys(sources + "/starkeys.txt");
        const std::map<std::string, std::string> sections{
            {"letters", vexa::helpgen::letterTables(letters)},
            {"starkeys", vexa::helpgen::specialKeyTables(keys)},
        };
        // The whole page is read before the output is opened: OUTPUT may be PAGE.
        const std::string page = readFile(argv[2]);
        writeFile(argv[3], vexa::helpgen::fillGeneratedSections(page, sections));
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "vexa-helpgen: %s\n", failure.what());
        return 1;
    }
    return 0;
}
