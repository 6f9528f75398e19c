#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "indexiterator.h"
#include "shorttext.h"

namespace vexa::engine {

// The syllables of a cut: their letters one after another in one text and where each syllable
// ends, so that a cut fills two buffers instead of a text per syllable. It reads like a list of
// texts; each syllable reads as a view that is valid until the list changes.
class SyllableList {
public:
    using const_iterator = IndexIterator<SyllableList, std::u32string_view>;
    using iterator = const_iterator;
    using value_type = std::u32string_view;

    SyllableList() = default;
    SyllableList(std::initializer_list<std::u32string_view> syllables) {
        for (std::u32string_view syllable : syllables) {
            push_back(syllable);
        }
    }

    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    std::u32string_view operator[](std::size_t at) const {
        const std::size_t start = at == 0 ? 0 : ends_[at - 1];
        return std::u32string_view(letters_).substr(start, ends_[at] - start);
    }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    // Empties the list; its storage is kept for the next cut.
    void clear() {
        letters_.clear();
        ends_.clear();
    }
    void push_back(std::u32string_view syllable) {
        appendText(letters_, syllable);
        ends_.push_back(static_cast<std::uint32_t>(letters_.size()));
    }
    // The syllables of a cut of word into its first letters: bit i of ends is set when a
    // syllable ends after letter i.
    void assignCut(std::u32string_view word, std::uint16_t ends) {
        ends_.clear();
        std::uint32_t length = 0;
        // One step per syllable: the lowest bit left is the next syllable's last letter.
        for (unsigned rest = ends; rest != 0; rest &= rest - 1) {
            length = static_cast<std::uint32_t>(std::countr_zero(rest)) + 1;
            ends_.push_back(length);
        }
        assignText(letters_, word.substr(0, length));
    }

    // Every syllable as a text of its own.
    operator std::vector<std::u32string>() const { return {begin(), end()}; }

    friend bool operator==(const SyllableList& list, const SyllableList& other) {
        return list.ends_ == other.ends_ && list.letters_ == other.letters_;
    }
    friend bool operator==(const SyllableList& list, const std::vector<std::u32string>& texts) {
        return std::equal(list.begin(), list.end(), texts.begin(), texts.end());
    }

private:
    std::u32string letters_;
    std::vector<std::uint32_t> ends_;  // where each syllable ends in letters_
};

}  // namespace vexa::engine
