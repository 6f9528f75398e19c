#pragma once

namespace vexa::ui {

class frmVexa;
class ViewerCommands;

// Connects the main window's menu items, pop-up items, tool bar buttons, close and resize to
// the operations of commands for as long as the window lives. The shortcut Ctrl+V is the
// paste item's.
void bindCommands(frmVexa& form, ViewerCommands& commands);

}  // namespace vexa::ui
