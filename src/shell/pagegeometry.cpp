#include "pagegeometry.h"

#include <algorithm>
#include <climits>

namespace vexa::shell {

namespace {

// The bar's Max for the part of the page and its margins that lies beyond the view.
std::int64_t maximumFor(std::int64_t beyondView, int lineHeight) {
    return beyondView / lineHeight + 1;
}

}  // namespace

ScrollAxis scrollAxis(std::int64_t pageExtent, int viewExtent, int lineHeight) {
    const std::int64_t content = pageExtent + 2 * std::int64_t{PAGE_MARGIN};
    if (viewExtent >= content) {
        return {};
    }
    const std::int64_t maximum = maximumFor(content - viewExtent, lineHeight);
    // A line taller than the view still pages one line at a time: a step of none would leave
    // Page Up, Page Down and the bar's trough without effect.
    return {true, static_cast<int>(std::min<std::int64_t>(maximum, INT_MAX)),
            std::max(1, viewExtent / lineHeight)};
}

std::int64_t pageEdge(int viewStart, int value, int lineHeight) {
    return std::int64_t{viewStart} + PAGE_MARGIN - std::int64_t{value} * lineHeight;
}

bool pageFitsScrollRange(std::int64_t pageExtent, int lineHeight) {
    // The smallest view there is, one of no height at all, needs the longest range.
    return maximumFor(pageExtent + 2 * std::int64_t{PAGE_MARGIN}, lineHeight) <= INT_MAX;
}

}  // namespace vexa::shell
