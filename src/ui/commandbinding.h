#pragma once

namespace vexa::ui {

class frmVexa;
class ViewerCommands;

// Connects the main window's menu items, pop-up items, tool bar buttons, drops, close and resize
// to the operations of commands for as long as the window lives. The shortcuts Ctrl+C and Ctrl+V
// are the copy and paste items'.
void bindCommands(frmVexa& form, ViewerCommands& commands);

}  // namespace vexa::ui
