#pragma once

#include <string>
#include <vector>

namespace vexa::dictgen {

// A whole word: its key and its Hangul.
struct WholeWord {
    std::u32string key;
    std::u32string value;
};

// A key of the group "*" and its text; archaic ones form the group's tail.
struct SpecialKey {
    std::u32string key;
    std::u32string value;
    bool archaic = false;
};

// An Old Hangul entry: its key and its syllables' spellings, and the group its line stands in.
struct ArchaicEntry {
    std::u32string key;
    std::vector<std::u32string> syllables;
    std::u32string group;
};

class LetterTable;

// Readers of the generator's sources under data/. Each throws std::runtime_error naming the
// file and line of an entry it cannot read.

// words.txt: a Hangul word, optionally followed by its key when that is not its canonical
// spelling; the key's first letter is stored as the lookup forms it (g as k, b as p ...).
std::vector<WholeWord> loadWholeWords(const std::string& path, const LetterTable& letters);

// starkeys.txt: key and text; the lines after "[archaic]" are archaic.
std::vector<SpecialKey> loadSpecialKeys(const std::string& path);

// archaic.txt: "[group]" lines, then one hyphenated key a line.
std::vector<ArchaicEntry> loadArchaicEntries(const std::string& path);

// frequent-syllables.txt: modern syllables, most frequent first.
std::u32string loadFrequentSyllables(const std::string& path);

// The canonical key of a word of modern syllables; empty when it holds anything else.
std::u32string canonicalWordKey(const std::u32string& word, const LetterTable& letters);

// The key as the lookup forms it: a first g, b, d or l becomes k, p, t or r.
std::u32string storedKey(std::u32string key);

}  // namespace vexa::dictgen
