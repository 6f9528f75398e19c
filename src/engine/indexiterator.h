#pragma once

#include <cstddef>
#include <iterator>

namespace vexa::engine {

// A forward iterator over a list that is read by index (list[at]) and gives its items by value:
// the page's lines and the syllables of a cut, which are held in one buffer and handed out as
// texts or views of it.
template <class List, class Item>
class IndexIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Item;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Item;

    IndexIterator() = default;
    IndexIterator(const List* list, std::size_t at) : list_(list), at_(at) {}
    Item operator*() const { return (*list_)[at_]; }
    IndexIterator& operator++() {
        ++at_;
        return *this;
    }
    IndexIterator operator++(int) {
        IndexIterator before = *this;
        ++at_;
        return before;
    }
    friend bool operator==(const IndexIterator&, const IndexIterator&) = default;

private:
    const List* list_ = nullptr;
    std::size_t at_ = 0;
};

}  // namespace vexa::engine
