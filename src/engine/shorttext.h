#pragma once

#include <string>
#include <string_view>

namespace vexa::engine {

// Appends a text; one of a few characters (a syllable, the value of a syllable or a word) a
// character at a time: push_back stays inline while the text has room, where append calls into
// the library for every text, however short.
inline void appendText(std::u32string& text, std::u32string_view characters) {
    constexpr std::size_t SHORT_TEXT = 4;
    if (characters.size() > SHORT_TEXT) {
        text.append(characters);
        return;
    }
    for (const char32_t c : characters) {
        text.push_back(c);
    }
}

// Gives text these characters, keeping its storage.
inline void assignText(std::u32string& text, std::u32string_view characters) {
    text.clear();
    appendText(text, characters);
}

}  // namespace vexa::engine
