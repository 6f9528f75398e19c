#include "itemreader.h"

#include <istream>
#include <string_view>

#include "utf8.h"

namespace vexa::pipeline {

namespace {

constexpr int END = std::char_traits<char>::eof();

}  // namespace

ItemReader::ItemReader(std::istream& in) : in_(in) {}

int ItemReader::peek() {
    if (!pending_.empty()) {
        return static_cast<unsigned char>(pending_.back());
    }
    return in_.peek();
}

int ItemReader::get() {
    if (!pending_.empty()) {
        const int c = static_cast<unsigned char>(pending_.back());
        pending_.pop_back();
        return c;
    }
    return in_.get();
}

void ItemReader::takeSeparator() {
    const int c = peek();
    if (c == ',' || c == '\n') {
        get();
    } else if (c == '\r') {
        get();
        if (peek() == '\n') {
            get();
        }
    }
}

bool ItemReader::next(std::u32string& item) {
    if (stopped_) {
        return false;
    }
    if (!started_) {
        started_ = true;
        constexpr std::string_view BOM = "\xEF\xBB\xBF";
        std::string head;
        while (head.size() < BOM.size() && BOM.starts_with(head) && in_.peek() != END) {
            head.push_back(static_cast<char>(in_.get()));
        }
        // Bytes that only looked like the start of a mark are read again as data.
        if (head != BOM) {
            pending_.assign(head.rbegin(), head.rend());
        }
    }
    while (peek() == ' ') {
        get();
    }
    if (peek() == END) {
        return false;
    }

    // Delimiters are ASCII, which never occurs inside a multi-byte UTF-8 sequence, so the
    // bytes can be cut first and decoded afterwards.
    std::string bytes;
    if (peek() == '"') {
        get();
        for (;;) {
            const int c = peek();
            if (c == END || atLineEnd(c)) {
                stopped_ = true;
                return false;
            }
            get();
            if (c == '"') {
                break;
            }
            bytes.push_back(static_cast<char>(c));
        }
        // Whatever stands between the closing mark and the separator belongs to no item.
        while (peek() != END && peek() != ',' && !atLineEnd(peek())) {
            get();
        }
    } else {
        while (peek() != END && peek() != ',' && !atLineEnd(peek())) {
            bytes.push_back(static_cast<char>(get()));
        }
    }
    if (in_.bad()) {
        stopped_ = true;
        return false;
    }
    takeSeparator();
    item = fromUtf8(bytes);
    return true;
}

}  // namespace vexa::pipeline
