// libFuzzer target: fromUtf8 against a reference decoder written from the table of well-formed
// byte sequences, where each maximal subpart of an ill-formed sequence becomes one U+FFFD; and
// toUtf8 against its inverse. Any difference aborts.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "utf8.h"

namespace {

struct ByteRange {
    unsigned char low;
    unsigned char high;
};

// The well-formed byte sequences: each row lists the allowed range of every byte.
struct SequenceForm {
    int length;
    std::array<ByteRange, 4> bytes;
};

constexpr ByteRange TAIL{0x80, 0xBF};
constexpr std::array<SequenceForm, 9> FORMS = {{
    {1, {{{0x00, 0x7F}}}},
    {2, {{{0xC2, 0xDF}, TAIL}}},
    {3, {{{0xE0, 0xE0}, {0xA0, 0xBF}, TAIL}}},
    {3, {{{0xE1, 0xEC}, TAIL, TAIL}}},
    {3, {{{0xED, 0xED}, {0x80, 0x9F}, TAIL}}},
    {3, {{{0xEE, 0xEF}, TAIL, TAIL}}},
    {4, {{{0xF0, 0xF0}, {0x90, 0xBF}, TAIL, TAIL}}},
    {4, {{{0xF1, 0xF3}, TAIL, TAIL, TAIL}}},
    {4, {{{0xF4, 0xF4}, {0x80, 0x8F}, TAIL, TAIL}}},
}};

// Decodes one whole well-formed sequence from its bytes' payload bits.
char32_t valueOf(std::string_view bytes) {
    static constexpr unsigned char LEAD_BITS[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t value = static_cast<unsigned char>(bytes[0]) & LEAD_BITS[bytes.size()];
    for (std::size_t k = 1; k < bytes.size(); ++k) {
        value = value * 64 + (static_cast<unsigned char>(bytes[k]) - 0x80);
    }
    return value;
}

std::u32string referenceDecode(std::string_view bytes, bool& wellFormed) {
    std::u32string text;
    wellFormed = true;
    std::size_t i = 0;
    while (i < bytes.size()) {
        // The longest prefix at i that starts some well-formed sequence; whole or not.
        int longest = 0;
        bool whole = false;
        for (const SequenceForm& form : FORMS) {
            int matched = 0;
            while (matched < form.length && i + matched < bytes.size()) {
                const auto byte = static_cast<unsigned char>(bytes[i + matched]);
                const ByteRange range = form.bytes[matched];
                if (byte < range.low || byte > range.high) {
                    break;
                }
                ++matched;
            }
            if (matched > longest) {
                longest = matched;
                whole = matched == form.length;
            }
        }
        if (whole) {
            text.push_back(valueOf(bytes.substr(i, longest)));
        } else {
            text.push_back(U'\uFFFD');
            wellFormed = false;
            longest = longest == 0 ? 1 : longest;
        }
        i += longest;
    }
    return text;
}

bool isScalarValue(char32_t c) {
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    bool wellFormed = true;
    const std::u32string decoded = vexa::fromUtf8(bytes);
    if (decoded != referenceDecode(bytes, wellFormed)) {
        std::abort();
    }
    // Well-formed text comes back byte for byte; any decoded text encodes and decodes unchanged.
    const std::string encoded = vexa::toUtf8(decoded);
    if (wellFormed && encoded != bytes) {
        std::abort();
    }
    if (vexa::fromUtf8(encoded) != decoded) {
        std::abort();
    }

    // The same bytes read as code points: scalar values survive the round trip, every other
    // value becomes U+FFFD.
    std::u32string points;
    for (std::size_t i = 0; i + 4 <= size; i += 4) {
        points.push_back(static_cast<char32_t>(data[i]) | static_cast<char32_t>(data[i + 1]) << 8 |
                         static_cast<char32_t>(data[i + 2]) << 16 |
                         static_cast<char32_t>(data[i + 3] & 0x1F) << 24);
    }
    const std::u32string back = vexa::fromUtf8(vexa::toUtf8(points));
    if (back.size() != points.size()) {
        std::abort();
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (back[i] != (isScalarValue(points[i]) ? points[i] : U'\uFFFD')) {
            std::abort();
        }
    }
    return 0;
}
