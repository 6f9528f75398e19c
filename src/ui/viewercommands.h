#pragma once

namespace vexa::ui {

// The operations the main window's controls lead to. The viewer implements them; the binding
// in commandbinding.h connects the controls to them, so that neither the window nor the viewer
// knows the other's side.
class ViewerCommands {
public:
    virtual ~ViewerCommands() = default;

    // ファイル → 終了 and the pop-up's 終了.
    virtual void ExitCommand() = 0;
    // 編集 → 貼り付け (Ctrl+V) and the pop-up's 貼り付け.
    virtual void PasteCommand() = 0;
    // 編集 → クリア and the pop-up's クリア.
    virtual void ClearCommand() = 0;
    // A push button of the tool bar, by its index in Command1.
    virtual void ToolbarButtonClick(int index) = 0;
    // The window is about to close; sets *cancel to keep it open.
    virtual void SaveSettings(bool* cancel) = 0;
    // The window's client area changed its size or state: the layout follows.
    virtual void LayoutWindow() = 0;
};

}  // namespace vexa::ui
