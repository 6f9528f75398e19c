#pragma once

#include <array>
#include <string_view>

namespace vexa::engine {

// One of the 28 groups of the syllable dictionary, in the order in which the data files list
// them. Every key of a group begins with the group's name; rows 1 to rows are filled from the
// data files, and the last archaicRows of them hold archaic entries, hidden while the
// old-character option is off.
struct DictGroupShape {
    std::u32string_view name;
    int rows;
    int archaicRows;
};

inline constexpr std::array<DictGroupShape, 28> DICT_GROUPS = {{
    {U"a", 37, 1},   {U"*", 161, 12}, {U"c", 179, 12},  {U"e", 63, 1},   {U"h", 238, 15},
    {U"i", 22, 0},   {U"j", 221, 15}, {U"jj", 117, 0},  {U"k", 290, 17}, {U"kk", 177, 0},
    {U"kh", 164, 3}, {U"m", 217, 20}, {U"n", 227, 10},  {U"o", 33, 0},   {U"p", 222, 19},
    {U"pp", 97, 0},  {U"ph", 156, 7}, {U"r", 194, 9},   {U"s", 277, 27}, {U"ss", 130, 1},
    {U"t", 225, 28}, {U"tt", 128, 0}, {U"th", 168, 10}, {U"u", 19, 2},   {U"w", 77, 4},
    {U"y", 90, 0},   {U"z", 33, 33},  {U"@", 11, 11},
}};

// The number of items in each data file: the rows of all groups together.
inline constexpr int DICT_ITEM_COUNT = 3973;

// The dictionary searches keys of at most this many characters.
inline constexpr std::size_t MAX_KEY_CHARS = 7;

}  // namespace vexa::engine
