#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dictgroups.h"
#include "utf8.h"

namespace vexa::test {

// A dictionary entry for a fixture: the key as the data files store it (k, p, t, r for words in
// g, b, d, l) and its value. An archaic entry goes to its group's archaic tail.
struct FixtureEntry {
    std::u32string key;
    std::u32string value;
    bool archaic = false;
};

// The items of hr.dat and kw.dat for a dictionary of the full shape: each entry in the next free
// row of its group (the group whose name is the longest prefix of the key), every other row a
// filler key with "#" that no word can match.
struct FixtureItems {
    std::vector<std::u32string> keys;
    std::vector<std::u32string> values;
};

inline FixtureItems fixtureItems(const std::vector<FixtureEntry>& entries) {
    FixtureItems items;
    for (const engine::DictGroupShape& group : engine::DICT_GROUPS) {
        std::vector<const FixtureEntry*> ordinary;
        std::vector<const FixtureEntry*> archaic;
        for (const FixtureEntry& entry : entries) {
            std::size_t best = 0;
            const engine::DictGroupShape* owner = nullptr;
            for (const engine::DictGroupShape& candidate : engine::DICT_GROUPS) {
                if (entry.key.starts_with(candidate.name) && candidate.name.size() > best) {
                    best = candidate.name.size();
                    owner = &candidate;
                }
            }
            if (owner == &group) {
                (entry.archaic ? archaic : ordinary).push_back(&entry);
            }
        }
        const int firstArchaicRow = group.rows - group.archaicRows + 1;
        for (int row = 1; row <= group.rows; ++row) {
            const std::size_t ordinaryIndex = static_cast<std::size_t>(row - 1);
            const std::size_t archaicIndex = static_cast<std::size_t>(row - firstArchaicRow);
            const FixtureEntry* entry = nullptr;
            if (row < firstArchaicRow && ordinaryIndex < ordinary.size()) {
                entry = ordinary[ordinaryIndex];
            } else if (row >= firstArchaicRow && archaicIndex < archaic.size()) {
                entry = archaic[archaicIndex];
            }
            if (entry != nullptr) {
                items.keys.push_back(entry->key);
                items.values.push_back(entry->value);
            } else {
                const std::u32string number = fromUtf8(std::to_string(row));
                items.keys.push_back(std::u32string(group.name) + U"#" + number);
                items.values.push_back(U"#" + number);
            }
        }
    }
    return items;
}

// Writes hr.dat and kw.dat for the entries into directory, one item per line, CR LF.
inline void writeFixtureDataFiles(const std::filesystem::path& directory,
                                  const std::vector<FixtureEntry>& entries) {
    const FixtureItems items = fixtureItems(entries);
    auto write = [&](const char* name, const std::vector<std::u32string>& column) {
        std::ofstream out(directory / name, std::ios::binary);
        for (const std::u32string& item : column) {
            out << '"' << toUtf8(item) << "\"\r\n";
        }
    };
    write("hr.dat", items.keys);
    write("kw.dat", items.values);
}

}  // namespace vexa::test
