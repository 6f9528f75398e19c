#include "textstore.h"

#include <algorithm>

namespace vexa::ui {

namespace {

constexpr qsizetype TEXT_CHUNK_CHARS = 1 << 16;

}  // namespace

QChar* TextStore::append(qsizetype units, Place& place) {
    if (chunks_.empty() || chunks_.back().size() + units > TEXT_CHUNK_CHARS) {
        chunks_.emplace_back();
        chunks_.back().reserve(std::max(TEXT_CHUNK_CHARS, units));
    }
    QString& chunk = chunks_.back();
    place.chunk = static_cast<std::uint32_t>(chunks_.size() - 1);
    place.start = static_cast<std::uint32_t>(chunk.size());
    place.length = static_cast<std::uint32_t>(units);
    chunk.resize(chunk.size() + units);
    return chunk.data() + place.start;
}

void TextStore::clear() {
    chunks_.clear();
    chunks_.shrink_to_fit();
}

}  // namespace vexa::ui
