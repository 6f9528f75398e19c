// The window's commands and what runs them: the menu items, the pop-up items, the tool bar
// buttons, the shortcut Ctrl+V and the close of the window.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPushButton>

#include "conversionpass.h"
#include "drawingsurface.h"
#include "failure.h"
#include "frmvexa.h"
#include "lineends.h"
#include "messagesink.h"
#include "viewer.h"

namespace vexa::shell {

namespace {

std::u32string toText(const QString& text) {
    const QList<uint> characters = text.toUcs4();
    return std::u32string(characters.begin(), characters.end());
}

}  // namespace

void Viewer::bindCommands() {
    ui::frmVexa& f = *form_;
    // Ctrl+V is the shortcut of mnuPaste.
    for (QAction* paste : {f.mnuPaste, f.mnuPopUpPaste}) {
        connect(paste, &QAction::triggered, this, &Viewer::PasteCommand);
    }
    for (QAction* clear : {f.mnuClear, f.mnuPopUpClear}) {
        connect(clear, &QAction::triggered, this, &Viewer::ClearCommand);
    }
    for (QAction* end : {f.mnuEnd, f.mnuPopUpEnd}) {
        connect(end, &QAction::triggered, this, &Viewer::ExitCommand);
    }
    connect(&f, &ui::frmVexa::Command1Click, this, &Viewer::ToolbarButtonClick);
    connect(&f, &ui::frmVexa::closing, this, &Viewer::SaveSettings);
}

void Viewer::ToolbarButtonClick(int index) {
    switch (index) {
        case 1:
            PasteCommand();
            break;
        case 2:
            ClearCommand();
            break;
        default:
            break;
    }
    form_->ReturnFocusToPage();
}

void Viewer::PasteCommand() {
    if (pass_->Busy) {
        ShowBusyNotice();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ClearCommand();
    try {
        const QString clipboard = QGuiApplication::clipboard()->text();
        if (clipboard.isEmpty()) {
            restoreNormalPointer();
            return;
        }
        // Even counted as surrogate pairs throughout, this text holds more characters than a
        // page may: it is refused before it is copied, not after.
        if (static_cast<std::size_t>(clipboard.size()) / 2 > pipeline::MAX_PAGE_CHARS) {
            throw Failure(FAILURE_TEXT_TOO_LONG);
        }
        pass_->CutPageLines(pipeline::withCrLfLineEnds(toText(clipboard)));
        // The pass shows its own progress instead.
        restoreNormalPointer();
        pass_->ConvertPass();
        LayoutWindow();
        setPrintEnabled(true);
    } catch (...) {
        const int code = currentFailureCode();
        restoreNormalPointer();
        if (code == FAILURE_TEXT_TOO_LONG) {
            messages_.showMessage(U"文章が長すぎます。", pipeline::MESSAGE_EXCLAMATION, U"エラー");
            pass_->ErasePageLines();
        } else {
            ReportUnexpectedError(U"Paste", code);
        }
    }
}

void Viewer::ClearCommand() {
    if (pass_->Busy) {
        ShowBusyNotice();
        return;
    }
    form_->Picture1->clear();
    pass_->ErasePageLines();
    PageDrawn = false;
    setPrintEnabled(false);
    LayoutWindow();
}

}  // namespace vexa::shell
