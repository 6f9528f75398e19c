#include "keyscroll.h"

#include <QScrollBar>
#include <algorithm>

namespace vexa::ui {

namespace {

void setClamped(QScrollBar& bar, int value) {
    bar.setValue(std::clamp(value, bar.minimum(), std::max(bar.minimum(), bar.maximum())));
}

}  // namespace

bool ScrollByKey(int key, Qt::KeyboardModifiers modifiers, QScrollBar& horizontal,
                 QScrollBar& vertical) {
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool alt = modifiers.testFlag(Qt::AltModifier);
    switch (key) {
        case Qt::Key_Home: {
            QScrollBar& bar = ctrl ? vertical : horizontal;
            setClamped(bar, bar.minimum());
            return true;
        }
        case Qt::Key_End: {
            QScrollBar& bar = ctrl ? vertical : horizontal;
            setClamped(bar, bar.maximum());
            return true;
        }
        case Qt::Key_PageUp: {
            QScrollBar& bar = alt ? horizontal : vertical;
            setClamped(bar, bar.value() - bar.pageStep());
            return true;
        }
        case Qt::Key_PageDown: {
            QScrollBar& bar = alt ? horizontal : vertical;
            setClamped(bar, bar.value() + bar.pageStep());
            return true;
        }
        case Qt::Key_Left:
            setClamped(horizontal, horizontal.value() - horizontal.singleStep());
            return true;
        case Qt::Key_Right:
            setClamped(horizontal, horizontal.value() + horizontal.singleStep());
            return true;
        case Qt::Key_Up:
            setClamped(vertical, vertical.value() - vertical.singleStep());
            return true;
        case Qt::Key_Down:
            setClamped(vertical, vertical.value() + vertical.singleStep());
            return true;
        default:
            return false;
    }
}

}  // namespace vexa::ui
