#pragma once

#include <Qt>

class QScrollBar;

namespace vexa::ui {

// Keyboard scrolling of the page: Home, End, Page Up, Page Down and the arrows move the
// horizontal or the vertical bar (Alt turns Page Up and Page Down sideways, Ctrl turns Home and
// End vertical; Shift is ignored). Each new value is clamped to the bar's range. Returns false
// for a key that does not scroll.
bool ScrollByKey(int key, Qt::KeyboardModifiers modifiers, QScrollBar& horizontal,
                 QScrollBar& vertical);

}  // namespace vexa::ui
