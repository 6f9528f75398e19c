#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace vexa::pipeline {

// The lines of a page, held in one buffer of characters and the end of each line in it, so that
// a page of any number of lines takes two allocations and frees in two. Each line reads as a
// text view into the buffer, valid until the page changes.
class PageText {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::u32string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::u32string_view;

        const_iterator() = default;
        const_iterator(const PageText* page, std::size_t line) : page_(page), line_(line) {}
        std::u32string_view operator*() const { return (*page_)[line_]; }
        const_iterator& operator++() {
            ++line_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++line_;
            return before;
        }
        friend bool operator==(const const_iterator&, const const_iterator&) = default;

    private:
        const PageText* page_ = nullptr;
        std::size_t line_ = 0;
    };
    using iterator = const_iterator;
    using value_type = std::u32string_view;

    PageText() = default;
    // A page of these lines.
    PageText& operator=(const std::vector<std::u32string>& lines) {
        clear();
        for (const std::u32string& line : lines) {
            push_back(line);
        }
        return *this;
    }

    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }

    std::u32string_view operator[](std::size_t line) const {
        const std::size_t start = line == 0 ? 0 : ends_[line - 1];
        return std::u32string_view(characters_).substr(start, ends_[line] - start);
    }
    std::u32string_view front() const { return (*this)[0]; }
    std::u32string_view back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    // Room for this many characters in all, so that cutting a page of known length does not
    // copy the buffer as it grows.
    void reserve(std::size_t characters) { characters_.reserve(characters); }

    // Adds line as the last line.
    void push_back(std::u32string_view line) {
        characters_.append(line);
        ends_.push_back(static_cast<std::uint32_t>(characters_.size()));
    }

    // Empties the page and gives its memory back.
    void clear() {
        std::u32string().swap(characters_);
        std::vector<std::uint32_t>().swap(ends_);
    }

    friend bool operator==(const PageText& page, const std::vector<std::u32string>& lines) {
        if (page.size() != lines.size()) {
            return false;
        }
        for (std::size_t line = 0; line < lines.size(); ++line) {
            if (page[line] != lines[line]) {
                return false;
            }
        }
        return true;
    }
    friend bool operator==(const PageText& page, const PageText& other) {
        return page.ends_ == other.ends_ && page.characters_ == other.characters_;
    }

private:
    std::u32string characters_;
    // Where each line ends in characters_; a page holds at most 2^24 characters.
    std::vector<std::uint32_t> ends_;
};

}  // namespace vexa::pipeline
