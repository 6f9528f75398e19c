#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace vexa::engine {

// The not yet processed rest of a line: a text whose front is taken off word by word. Taking
// characters off the front moves a start mark instead of the characters after it, so that cutting
// a line into words costs nothing per word, and a view of the characters taken off stays valid
// until the text is replaced or changed elsewhere; everything else reads and compares like the
// text it holds.
class RestOfLine {
public:
    static constexpr std::size_t npos = std::u32string_view::npos;

    RestOfLine() = default;
    RestOfLine(std::u32string_view text) : text_(text) {}

    // A new text; the storage of the old one is kept for it.
    RestOfLine& operator=(std::u32string_view text) {
        text_.assign(text);
        start_ = 0;
        return *this;
    }

    // A new text, which fill writes into the emptied storage of the old one.
    template <class Fill>
    void refill(Fill&& fill) {
        text_.clear();
        start_ = 0;
        fill(text_);
    }

    std::u32string_view view() const { return std::u32string_view(text_).substr(start_); }
    operator std::u32string_view() const { return view(); }

    std::size_t size() const { return text_.size() - start_; }
    bool empty() const { return start_ == text_.size(); }
    char32_t front() const { return text_[start_]; }
    char32_t operator[](std::size_t at) const { return text_[start_ + at]; }

    void clear() {
        text_.clear();
        start_ = 0;
    }

    // Takes count characters (at most all) off the text from position at.
    RestOfLine& erase(std::size_t at = 0, std::size_t count = npos) {
        if (at == 0) {
            start_ += std::min(count, size());
        } else {
            text_.erase(start_ + at, count);
        }
        return *this;
    }

    std::u32string substr(std::size_t at = 0, std::size_t count = npos) const {
        return std::u32string(view().substr(at, count));
    }
    std::size_t find(char32_t c, std::size_t at = 0) const { return view().find(c, at); }
    std::size_t find(std::u32string_view text, std::size_t at = 0) const {
        return view().find(text, at);
    }

    friend bool operator==(const RestOfLine& rest, std::u32string_view text) {
        return rest.view() == text;
    }

private:
    std::u32string text_;
    std::size_t start_ = 0;  // the characters before it are already taken off
};

}  // namespace vexa::engine
