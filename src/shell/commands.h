#pragma once

namespace vexa::shell {

class Viewer;

// The window's commands and the close: what the menu items, the pop-up items, the tool bar
// buttons and the close box run, over the viewer's page, pass and shared values. The print
// command (Printing) and the options dialog (OptionsDialogCommand) have classes of their own.
class Commands {
public:
    explicit Commands(Viewer& viewer) : viewer_(viewer) {}

    void PasteCommand();
    void ClearCommand();
    void ToolbarButtonClick(int index);
    void ShowPopupMenu(int button);
    void HelpContentsCommand();
    void HelpOnHelpCommand();
    void ExitCommand();
    void SaveSettings(bool* cancel);

    // The print entries of the menu, the pop-up and the tool bar, enabled while there is a
    // page.
    void setPrintEnabled(bool enabled);

private:
    Viewer& viewer_;
};

}  // namespace vexa::shell
