#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The shape of the syllable dictionary and the rule that files a key under its group, written
// once: the lookup, the dictionary generator and the test fixtures all read them from here.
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
inline constexpr int DICT_ITEM_COUNT = [] {
    int items = 0;
    for (const DictGroupShape& group : DICT_GROUPS) {
        items += group.rows;
    }
    return items;
}();
static_assert(DICT_ITEM_COUNT == 3973, "hr.dat and kw.dat hold 3,973 items each");

// The dictionary searches keys of at most this many characters.
inline constexpr std::size_t MAX_KEY_CHARS = 7;

// The index in DICT_GROUPS of the group called name, or -1 when there is none.
constexpr int groupIndex(std::u32string_view name) {
    for (std::size_t g = 0; g < DICT_GROUPS.size(); ++g) {
        if (DICT_GROUPS[g].name == name) {
            return static_cast<int>(g);
        }
    }
    return -1;
}

// The index of a group the code names by hand; a name that is not a group does not compile.
consteval int groupNamed(std::u32string_view name) {
    const int index = groupIndex(name);
    if (index < 0) {
        throw "no dictionary group has this name";
    }
    return index;
}

// Where the dictionary searches a key: the group, and the first letter that the group's keys
// begin with. Keys that begin with g, b, d and l share the rows of k, p, t and r, so the lookup
// searches them with that first letter in its place.
struct KeyGroup {
    int group = -1;  // -1: no group holds keys like this one
    char32_t firstLetter = 0;
};

namespace detail {

// The group of each character that names a group by itself and shares it with no other
// spelling; -1 for every other character.
inline constexpr std::array<int, 128> SINGLE_LETTER_GROUPS = [] {
    std::array<int, 128> groups{};
    groups.fill(-1);
    for (char32_t c : std::u32string_view(U"a*cehimnouwyz@")) {
        groups[c] = groupIndex(std::u32string_view(&c, 1));
    }
    return groups;
}();

// The groups of a stop letter k, p or t: the letter alone, doubled (tense) and followed by h
// (aspirated). Its voiced spelling g, b or d is searched in the plain group whatever follows.
struct StopGroups {
    char32_t letter = 0;
    int plain = -1;
    int tense = -1;
    int aspirated = -1;
};
inline constexpr StopGroups K_GROUPS{U'k', groupNamed(U"k"), groupNamed(U"kk"), groupNamed(U"kh")};
inline constexpr StopGroups P_GROUPS{U'p', groupNamed(U"p"), groupNamed(U"pp"), groupNamed(U"ph")};
inline constexpr StopGroups T_GROUPS{U't', groupNamed(U"t"), groupNamed(U"tt"), groupNamed(U"th")};

// The group of a key that begins with first and second, first being stop.letter or its voiced
// spelling.
constexpr KeyGroup stopGroup(const StopGroups& stop, char32_t first, char32_t second) {
    if (first == stop.letter && second == stop.letter) {
        return {stop.tense, stop.letter};
    }
    if (first == stop.letter && second == U'h') {
        return {stop.aspirated, stop.letter};
    }
    return {stop.plain, stop.letter};
}

}  // namespace detail

// The group the lookup searches for a key that begins with first and second (0 for a key of one
// character). The two-letter groups are told by the key as written, before g, b, d or l gives
// way to k, p, t or r: "gh" is searched as "kh" in the group k. Capitals, f, q, v, x, digits and
// every other first character are searched nowhere.
constexpr KeyGroup lookupGroup(char32_t first, char32_t second) {
    switch (first) {
        case U'j':
            return {second == U'j' ? groupNamed(U"jj") : groupNamed(U"j"), U'j'};
        case U's':
            return {second == U's' ? groupNamed(U"ss") : groupNamed(U"s"), U's'};
        case U'k':
        case U'g':
            return detail::stopGroup(detail::K_GROUPS, first, second);
        case U'p':
        case U'b':
            return detail::stopGroup(detail::P_GROUPS, first, second);
        case U't':
        case U'd':
            return detail::stopGroup(detail::T_GROUPS, first, second);
        case U'r':
        case U'l':
            return {groupNamed(U"r"), U'r'};
        default:
            if (first < detail::SINGLE_LETTER_GROUPS.size() &&
                detail::SINGLE_LETTER_GROUPS[first] >= 0) {
                return {detail::SINGLE_LETTER_GROUPS[first], first};
            }
            return {};
    }
}

// The group the lookup searches for key; see lookupGroup(first, second).
constexpr KeyGroup lookupGroup(std::u32string_view key) {
    if (key.empty()) {
        return {};
    }
    return lookupGroup(key[0], key.size() > 1 ? key[1] : U'\0');
}

// The group a key is stored in, or -1 for a key that no lookup can find as it is written: the
// lookup finds a stored key only in the group it searches and only with the first letter that
// group's keys begin with (so no stored key begins with g, b, d or l).
constexpr int storedKeyGroup(std::u32string_view key) {
    const KeyGroup searched = lookupGroup(key);
    return searched.group >= 0 && searched.firstLetter == key.front() ? searched.group : -1;
}

}  // namespace vexa::engine
