#pragma once

class QString;

namespace vexa::ui {

// The operations the main window's controls lead to. The viewer implements them; the binding
// in commandbinding.h connects the controls to them, so that neither the window nor the viewer
// knows the other's side.
class ViewerCommands {
public:
    virtual ~ViewerCommands() = default;

    // ファイル → 印刷 (Ctrl+P), the pop-up's 印刷... and the tool bar's 印刷.
    virtual void PrintCommand() = 0;
    // ファイル → 終了 and the pop-up's 終了.
    virtual void ExitCommand() = 0;
    // 編集 → 貼り付け (Ctrl+V) and the pop-up's 貼り付け.
    virtual void PasteCommand() = 0;
    // 編集 → クリア and the pop-up's クリア.
    virtual void ClearCommand() = 0;
    // 編集 → コピー (Ctrl+C) and the pop-up's コピー.
    virtual void CopyCommand() = 0;
    // A text file dropped on the window, or given on the command line.
    virtual void OpenFileCommand(const QString& path) = 0;
    // Text dropped on the window.
    virtual void DropTextCommand(const QString& text) = 0;
    // オプション → フォント (page 0) and 変換オプション (page 1), the pop-up's フォント... and
    // 変換ｵﾌﾟｼｮﾝ..., the tool bar's ﾌｫﾝﾄ and 変換.
    virtual void OpenOptionsDialog(int page) = 0;
    // ヘルプ → 目次.
    virtual void HelpContentsCommand() = 0;
    // ヘルプ → ヘルプの使い方.
    virtual void HelpOnHelpCommand() = 0;
    // ヘルプ → バージョン情報.
    virtual void AboutCommand() = 0;
    // A push button of the tool bar, by its index in Command1.
    virtual void ToolbarButtonClick(int index) = 0;
    // A mouse button went down over the page or the window's background: button 1 left,
    // 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt; x and y in twips.
    virtual void ShowPopupMenu(int button, int shift, int x, int y) = 0;
    // The window is about to close; sets *cancel to keep it open.
    virtual void SaveSettings(bool* cancel) = 0;
    // The window's client area changed its size or state: the layout follows.
    virtual void LayoutWindow() = 0;
};

}  // namespace vexa::ui
