#pragma once

#include <QString>
#include <functional>
#include <string>
#include <string_view>

namespace vexa::pipeline {
class ConversionPass;
}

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
    void OpenFileCommand(const QString& path);
    void DropTextCommand(const QString& text);
    void CopyCommand();
    void ToolbarButtonClick(int index);
    void ShowPopupMenu(int button);
    void HelpContentsCommand();
    void HelpOnHelpCommand();
    void ExitCommand();
    void SaveSettings(bool* cancel);

    // The print entries of the menu, the pop-up and the tool bar, and the copy entries of the
    // menu and the pop-up, enabled while there is a page.
    void setPrintEnabled(bool enabled);

private:
    // A paste from any source: the busy guard, the busy pointer and the clear, then cutPage,
    // which cuts the source's text into PageLines under the line-end rule and the page's limit
    // (raising FAILURE_TEXT_TOO_LONG) or leaves no page; the page is converted onto the
    // surface, and the layout and printing follow.
    void ConvertPage(const std::function<void(pipeline::ConversionPass&)>& cutPage);
    // Cuts text from the clipboard or a drop into PageLines, its bare LFs as CR LF.
    static void cutText(pipeline::ConversionPass& pass, const QString& text);
    // message with the file's name in place of %1, style 48, under the normal pointer.
    void showFileMessage(std::u32string_view message, const QString& path);

    Viewer& viewer_;
};

}  // namespace vexa::shell
