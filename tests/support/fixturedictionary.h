#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "converter.h"
#include "dictgroups.h"

namespace vexa::test {

// One dictionary entry placed at a given row of a group, for small visible fixtures.
struct FixtureEntry {
    std::u32string_view group;
    int row;
    std::u32string key;
    std::u32string value;
};

// The index of a group named in a fixture; a name that is no group is a fault of the test.
inline std::size_t fixtureGroupIndex(std::u32string_view group) {
    const int index = engine::groupIndex(group);
    if (index < 0) {
        throw std::invalid_argument("no such dictionary group");
    }
    return static_cast<std::size_t>(index);
}

// The position (from 0) of a group's row among the items of a data file.
inline std::size_t fixtureItemIndex(std::u32string_view group, int row) {
    std::size_t index = 0;
    for (std::size_t g = 0; g < fixtureGroupIndex(group); ++g) {
        index += static_cast<std::size_t>(engine::DICT_GROUPS[g].rows);
    }
    return index + static_cast<std::size_t>(row) - 1;
}

// Empties the converter's dictionary, puts the entries in place and indexes it.
inline void fillDictionary(engine::Converter& converter, const std::vector<FixtureEntry>& entries) {
    converter.clearDictionary();
    for (const FixtureEntry& entry : entries) {
        auto& rows = converter.DictGroup[fixtureGroupIndex(entry.group)];
        if (entry.row < 1 || static_cast<std::size_t>(entry.row) >= rows.size()) {
            throw std::invalid_argument("row outside its dictionary group");
        }
        rows[static_cast<std::size_t>(entry.row)] = {entry.key, entry.value};
    }
    converter.indexDictionary();
}

// The last row of a group and the last row that is searched while archaic entries are hidden.
inline int lastRow(std::u32string_view group) {
    return engine::DICT_GROUPS[fixtureGroupIndex(group)].rows;
}
inline int lastModernRow(std::u32string_view group) {
    const auto& shape = engine::DICT_GROUPS[fixtureGroupIndex(group)];
    return shape.rows - shape.archaicRows;
}

}  // namespace vexa::test
