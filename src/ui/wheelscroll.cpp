#include "wheelscroll.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyleHints>
#include <algorithm>

namespace vexa::ui {

namespace {

// The angle of one notch of an ordinary wheel, in eighths of a degree.
constexpr int NOTCH = 120;

}  // namespace

bool WheelScroll::scroll(QPoint angleDelta, Qt::KeyboardModifiers modifiers, QScrollBar& horizontal,
                         QScrollBar& vertical) {
    int sideways = angleDelta.x();
    int upDown = angleDelta.y();
    if (modifiers.testFlag(Qt::ShiftModifier) && sideways == 0) {
        std::swap(sideways, upDown);
    }
    const bool movedSideways = scrollBar(sideways, horizontalRemainder_, horizontal);
    const bool movedUpDown = scrollBar(upDown, verticalRemainder_, vertical);
    return movedSideways || movedUpDown;
}

bool WheelScroll::scrollBar(int delta, int& remainder, QScrollBar& bar) {
    if (delta == 0) {
        return false;
    }
    // A turn the other way starts afresh instead of first undoing the part left over.
    if ((remainder < 0) != (delta < 0)) {
        remainder = 0;
    }
    const int lines = std::max(1, QApplication::styleHints()->wheelScrollLines());
    remainder += delta * lines;
    const int steps = remainder / NOTCH;
    remainder -= steps * NOTCH;
    if (steps == 0) {
        return false;
    }
    // Turning the wheel away from the user (a positive delta) scrolls back towards the top.
    const int value = bar.value() - steps * bar.singleStep();
    const int before = bar.value();
    bar.setValue(std::clamp(value, bar.minimum(), std::max(bar.minimum(), bar.maximum())));
    return bar.value() != before;
}

}  // namespace vexa::ui
