#pragma once

#include <QPoint>
#include <Qt>

class QScrollBar;

namespace vexa::ui {

// Scrolling the page with the mouse wheel, as the wheel scrolls a scroll bar it is turned over:
// one notch (120 eighths of a degree) moves the bar by the desktop's wheel scroll lines (3 by
// default) of its arrow steps (singleStep), clamped to the bar's range like the keys. The
// vertical wheel scrolls up and down; a horizontal wheel, or the vertical one with Shift held,
// sideways. A wheel that sends parts of a notch moves the bar once the parts make a whole step.
class WheelScroll {
public:
    // Moves the bars for one wheel event's angleDelta; returns false when it moved neither.
    bool scroll(QPoint angleDelta, Qt::KeyboardModifiers modifiers, QScrollBar& horizontal,
                QScrollBar& vertical);

private:
    // Turns delta eighths of a degree into steps of bar, keeping what is left of a step in
    // remainder (in eighths of a degree times the wheel scroll lines).
    static bool scrollBar(int delta, int& remainder, QScrollBar& bar);

    int horizontalRemainder_ = 0;
    int verticalRemainder_ = 0;
};

}  // namespace vexa::ui
