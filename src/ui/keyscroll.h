#pragma once

#include <Qt>
#include <array>

class QScrollBar;

namespace vexa::ui {

// What a scrolling key does to one of the two scroll bars.
struct KeyScroll {
    enum class Condition { Any, CtrlHeld, CtrlNotHeld, AltHeld, AltNotHeld };
    enum class Bar { Horizontal, Vertical };
    enum class Move { ToMinimum, ToMaximum, PageBack, PageOn, StepBack, StepOn };

    Qt::Key key;
    Condition condition;  // of the modifiers; Shift is never looked at
    Bar bar;
    Move move;  // a page is the bar's pageStep, a step its singleStep
};

// The keys that scroll the page. For each key the rows' conditions exclude each other.
inline constexpr std::array<KeyScroll, 12> KEY_SCROLLS = {{
    {Qt::Key_Home, KeyScroll::Condition::CtrlNotHeld, KeyScroll::Bar::Horizontal,
     KeyScroll::Move::ToMinimum},
    {Qt::Key_End, KeyScroll::Condition::CtrlNotHeld, KeyScroll::Bar::Horizontal,
     KeyScroll::Move::ToMaximum},
    {Qt::Key_PageUp, KeyScroll::Condition::AltHeld, KeyScroll::Bar::Horizontal,
     KeyScroll::Move::PageBack},
    {Qt::Key_PageDown, KeyScroll::Condition::AltHeld, KeyScroll::Bar::Horizontal,
     KeyScroll::Move::PageOn},
    {Qt::Key_Left, KeyScroll::Condition::Any, KeyScroll::Bar::Horizontal,
     KeyScroll::Move::StepBack},
    {Qt::Key_Right, KeyScroll::Condition::Any, KeyScroll::Bar::Horizontal, KeyScroll::Move::StepOn},
    {Qt::Key_Home, KeyScroll::Condition::CtrlHeld, KeyScroll::Bar::Vertical,
     KeyScroll::Move::ToMinimum},
    {Qt::Key_End, KeyScroll::Condition::CtrlHeld, KeyScroll::Bar::Vertical,
     KeyScroll::Move::ToMaximum},
    {Qt::Key_Up, KeyScroll::Condition::Any, KeyScroll::Bar::Vertical, KeyScroll::Move::StepBack},
    {Qt::Key_Down, KeyScroll::Condition::Any, KeyScroll::Bar::Vertical, KeyScroll::Move::StepOn},
    {Qt::Key_PageUp, KeyScroll::Condition::AltNotHeld, KeyScroll::Bar::Vertical,
     KeyScroll::Move::PageBack},
    {Qt::Key_PageDown, KeyScroll::Condition::AltNotHeld, KeyScroll::Bar::Vertical,
     KeyScroll::Move::PageOn},
}};

// Keyboard scrolling of the page by KEY_SCROLLS. Each new value is clamped to the bar's range.
// Returns false for a key that does not scroll.
bool ScrollByKey(int key, Qt::KeyboardModifiers modifiers, QScrollBar& horizontal,
                 QScrollBar& vertical);

}  // namespace vexa::ui
