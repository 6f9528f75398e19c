#pragma once

#include <array>
#include <string>
#include <vector>

#include "dictgroups.h"

namespace vexa::dictgen {

// What put a row into its group, in the order in which the groups are filled.
enum class RowKind {
    KsSyllable,       // the canonical key of a KS X 1001 syllable
    WholeWord,        // a whole word from words.txt
    Alternate,        // another spelling of a frequent syllable
    FurtherSyllable,  // a modern syllable outside KS X 1001
    Letter,           // a letter of the group "*" by one of its spellings
    Symbol,           // another key of the group "*"
    Archaic,          // an entry of the archaic tail
};
inline constexpr int ROW_KINDS = 7;

struct Row {
    std::u32string key;
    std::u32string value;
    RowKind kind = RowKind::KsSyllable;
};

// The dictionary in data-file order: DICT_GROUPS' groups, each with exactly its rows.
struct Dictionary {
    std::array<std::vector<Row>, engine::DICT_GROUPS.size()> groups;
};

// Builds the dictionary from the sources in sourceDir (romanization.txt, words.txt,
// starkeys.txt, archaic.txt, frequent-syllables.txt). Throws std::runtime_error when a source
// is malformed or a group cannot be filled to exactly its row count.
Dictionary buildDictionary(const std::string& sourceDir);

// Writes the keys to hr.dat and the values to kw.dat in outputDir: one item a line, CR LF,
// UTF-8 without a byte order mark. Throws std::runtime_error when a file cannot be written
// or an item cannot be written so that the reader gets it back unchanged.
void writeDataFiles(const Dictionary& dictionary, const std::string& outputDir);

}  // namespace vexa::dictgen
