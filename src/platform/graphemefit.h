#pragma once

#include <QString>

class QFontMetricsF;

namespace vexa::platform {

// The length, in UTF-16 units, of the longest start of text that ends between two characters
// as the reader sees them (never inside a surrogate pair, a jamo cluster or a character with
// its combining marks) and is at most room wide in metrics' font. When nothing fits and
// atLineStart is set, the first such character: a line that starts empty must take something.
qsizetype fittingLength(const QString& text, double room, const QFontMetricsF& metrics,
                        bool atLineStart);

}  // namespace vexa::platform
