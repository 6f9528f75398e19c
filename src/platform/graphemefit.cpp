#include "graphemefit.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>
#include <vector>

namespace vexa::platform {

namespace {

// Widths are sums of fractional advances: a start that ends this close to room fits.
constexpr double ROOM_TOLERANCE = 0.01;

}  // namespace

qsizetype fittingLength(const QString& text, double room, const QFontMetricsF& metrics,
                        bool atLineStart) {
    std::vector<qsizetype> boundaries;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) {
        boundaries.push_back(at);
    }
    if (boundaries.empty()) {
        return 0;
    }
    // A longer start is never narrower, so the longest that fits is found by halving.
    qsizetype fitting = 0;
    std::size_t low = 0;
    std::size_t high = boundaries.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (metrics.horizontalAdvance(text.left(boundaries[middle])) <= room + ROOM_TOLERANCE) {
            fitting = boundaries[middle];
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    if (fitting == 0 && atLineStart) {
        return boundaries.front();
    }
    return fitting;
}

}  // namespace vexa::platform
