/*
 * Builds the JSON string in one scan, copying stretches of unescaped characters as whole pieces
 * with the escapes between them.
 */
#include "jsonstring.h"

#include "utf8.h"

namespace vexa::cli {

namespace {

// The escape for c, or nullptr when c is written as itself.
const char* shortEscape(char32_t c) {
    switch (c) {
        case U'"':
            return "\\\"";
        case U'\\':
            return "\\\\";
        case U'\b':
            return "\\b";
        case U'\f':
            return "\\f";
        case U'\n':
            return "\\n";
        case U'\r':
            return "\\r";
        case U'\t':
            return "\\t";
        default:
            return nullptr;
    }
}

}  // namespace

void appendJsonString(std::string& out, std::u32string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    out.push_back('"');
    std::size_t plainStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c >= 0x20 && c != U'"' && c != U'\\') {
            continue;
        }
        // Everything from plainStart up to i is still unwritten. For a"b the quote at index 1
        // writes a, then plainStart becomes 2.
        appendUtf8(out, text.substr(plainStart, i - plainStart));
        plainStart = i + 1;
        if (const char* escape = shortEscape(c)) {
            out += escape;
        } else {
            out += "\\u00";
            // Only characters below 0x20 get here, so two hex digits are enough: U+001F gives 1
            // and f.
            out.push_back(HEX[c >> 4]);
            out.push_back(HEX[c & 0xF]);
        }
    }
    // The tail after the last escape has not been written yet.
    appendUtf8(out, text.substr(plainStart));
    out.push_back('"');
}

}  // namespace vexa::cli
