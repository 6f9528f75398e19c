#pragma once

#include <cstdint>

namespace vexa::shell {

// The distance of the page from the top and left edges of the view when it is not scrolled.
inline constexpr int PAGE_MARGIN = 100;

// The page's geometry along one axis of the view, in twips, and its scroll bar, in steps of
// the line height. A page grows with its lines: its extent and its edge are 64-bit, so that a
// long page at a large font neither wraps nor loses its scroll range.
struct ScrollAxis {
    bool scrolls = false;  // the page with its margins is longer than the view
    int maximum = 0;       // the bar's Max (its Min is 0); 0 when the page does not scroll
    int largeChange = 0;   // the view's extent in whole lines, at least 1, when the page scrolls
    bool operator==(const ScrollAxis&) const = default;
};

// The bar of one axis for a page of pageExtent twips (the surface, without its margins) seen
// through a view of viewExtent twips: when the page and its two margins are longer than the
// view, Max is the rest divided by lineHeight, rounded down, plus 1, and LargeChange the view
// in whole lines, or 1 when a line is taller than the view. A Max beyond the int range is held to
// it; pageFitsScrollRange tells such a page before it is drawn. lineHeight must be positive.
ScrollAxis scrollAxis(std::int64_t pageExtent, int viewExtent, int lineHeight);

// Where the page's edge lies, in twips of the window's client area, for the bar's value: the
// view's edge, the margin, less value lines.
std::int64_t pageEdge(int viewStart, int value, int lineHeight);

// Whether every line of a page of pageExtent twips can be reached with a scroll bar of int
// range in steps of lineHeight, however small the view. lineHeight must be positive.
bool pageFitsScrollRange(std::int64_t pageExtent, int lineHeight);

}  // namespace vexa::shell
