// The yardstick for vexa-convert on Korean-dense text: libhangul's romaja keyboard "ro" typed
// with every ASCII letter of standard input, the input context flushed at every other
// character, which is copied as it is; the Hangul written to standard output as UTF-8.

#include <hangul.h>

#include <cstdio>
#include <string>

namespace {

void appendUtf8(std::string& out, const ucschar* text) {
    for (; *text != 0; ++text) {
        const ucschar c = *text;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
}

bool isAsciiLetter(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

int main() {
    HangulInputContext* context = hangul_ic_new("ro");
    if (context == nullptr) {
        std::fputs("romaja peer: libhangul has no keyboard \"ro\"\n", stderr);
        return 1;
    }
    std::string in;
    char block[1 << 16];
    while (std::size_t count = std::fread(block, 1, sizeof block, stdin)) {
        in.append(block, count);
    }
    std::string out;
    out.reserve(in.size() * 2);
    for (const char byte : in) {
        const auto c = static_cast<unsigned char>(byte);
        if (isAsciiLetter(c) && hangul_ic_process(context, c)) {
            appendUtf8(out, hangul_ic_get_commit_string(context));
        } else {
            appendUtf8(out, hangul_ic_flush(context));
            out.push_back(byte);
        }
        if (out.size() >= (1 << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    appendUtf8(out, hangul_ic_flush(context));
    std::fwrite(out.data(), 1, out.size(), stdout);
    hangul_ic_delete(context);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
