#pragma once

#include <Qt>

namespace vexa::ui {

class frmVexa;
class ViewerCommands;

// Connects the main window's menu items, pop-up items, tool bar buttons, mouse presses on the
// page and the background, drops, close and resize to the operations of commands for as long as
// the window lives. The shortcuts Ctrl+P, Ctrl+C and Ctrl+V are the print, copy and paste items'.
void bindCommands(frmVexa& form, ViewerCommands& commands);

// The mouse button as the pop-up handler numbers it: 1 left, 2 right, 4 middle, 0 any other.
int mouseButtonCode(Qt::MouseButton button);
// The modifier keys held as the pop-up handler numbers them: 1 Shift, 2 Ctrl, 4 Alt, added.
int shiftStateCode(Qt::KeyboardModifiers modifiers);

}  // namespace vexa::ui
