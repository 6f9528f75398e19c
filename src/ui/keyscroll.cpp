#include "keyscroll.h"

#include <QScrollBar>
#include <algorithm>

namespace vexa::ui {

namespace {

bool holds(KeyScroll::Condition condition, Qt::KeyboardModifiers modifiers) {
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool alt = modifiers.testFlag(Qt::AltModifier);
    switch (condition) {
        case KeyScroll::Condition::Any:
            return true;
        case KeyScroll::Condition::CtrlHeld:
            return ctrl;
        case KeyScroll::Condition::CtrlNotHeld:
            return !ctrl;
        case KeyScroll::Condition::AltHeld:
            return alt;
        case KeyScroll::Condition::AltNotHeld:
            return !alt;
    }
    return false;
}

int movedValue(const QScrollBar& bar, KeyScroll::Move move) {
    switch (move) {
        case KeyScroll::Move::ToMinimum:
            return bar.minimum();
        case KeyScroll::Move::ToMaximum:
            return bar.maximum();
        case KeyScroll::Move::PageBack:
            return bar.value() - bar.pageStep();
        case KeyScroll::Move::PageOn:
            return bar.value() + bar.pageStep();
        case KeyScroll::Move::StepBack:
            return bar.value() - bar.singleStep();
        case KeyScroll::Move::StepOn:
            return bar.value() + bar.singleStep();
    }
    return bar.value();
}

}  // namespace

bool ScrollByKey(int key, Qt::KeyboardModifiers modifiers, QScrollBar& horizontal,
                 QScrollBar& vertical) {
    for (const KeyScroll& row : KEY_SCROLLS) {
        if (row.key != key || !holds(row.condition, modifiers)) {
            continue;
        }
        QScrollBar& bar = row.bar == KeyScroll::Bar::Horizontal ? horizontal : vertical;
        const int value = movedValue(bar, row.move);
        bar.setValue(std::clamp(value, bar.minimum(), std::max(bar.minimum(), bar.maximum())));
        return true;
    }
    return false;
}

}  // namespace vexa::ui
