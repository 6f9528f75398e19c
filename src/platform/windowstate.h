#pragma once

#include <Qt>

namespace vexa::platform {

// The stored window states: 0 normal, 1 minimised, 2 maximised.
enum WindowStateNumber : int {
    WINDOW_NORMAL = 0,
    WINDOW_MINIMIZED = 1,
    WINDOW_MAXIMIZED = 2,
};

// A full-screen window counts as maximised; minimised wins over maximised.
inline int windowStateNumber(Qt::WindowStates states) {
    if (states & Qt::WindowMinimized) {
        return WINDOW_MINIMIZED;
    }
    if (states & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        return WINDOW_MAXIMIZED;
    }
    return WINDOW_NORMAL;
}

// Any number other than 1 and 2 is the normal state.
inline Qt::WindowStates toWindowStates(int number) {
    switch (number) {
        case WINDOW_MINIMIZED:
            return Qt::WindowMinimized;
        case WINDOW_MAXIMIZED:
            return Qt::WindowMaximized;
        default:
            return Qt::WindowNoState;
    }
}

}  // namespace vexa::platform
