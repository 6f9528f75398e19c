/*
 * Turns the form's Qt signals into calls on the command object through small lambdas. The form is
 * the context object of each connection, so the connections end with it, while the commands are
 * held by raw pointer and must outlive the last signal. A menu item and its pop-up twin share one
 * command. Drops alone are queued; the rest run before the emitting call returns. Binding the same
 * form twice would run its commands twice.
 */
#include "commandbinding.h"

#include <QAction>

#include "drawingsurface.h"
#include "frmvexa.h"
#include "viewercommands.h"

namespace vexa::ui {

int mouseButtonCode(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return 1;
        case Qt::RightButton:
            return 2;
        case Qt::MiddleButton:
            return 4;
        default:
            return 0;
    }
}

// The values are separate bits, so keys held together add without clashing: Shift with Alt gives 1
// + 4 = 5. Other modifiers, such as Meta, add nothing.
int shiftStateCode(Qt::KeyboardModifiers modifiers) {
    return (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) +
           (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0) +
           (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
}

void bindCommands(frmVexa& form, ViewerCommands& commands) {
    ViewerCommands* c = &commands;
    const auto onTriggered = [&form](QAction* action, auto command) {
        QObject::connect(action, &QAction::triggered, &form, command);
    };
    for (QAction* print : {form.mnuPrint, form.mnuPopUpPrint}) {
        onTriggered(print, [c] { c->PrintCommand(); });
    }
    for (QAction* copy : {form.mnuCopy, form.mnuPopUpCopy}) {
        QObject::connect(copy, &QAction::triggered, &form, [c] { c->CopyCommand(); });
    }
    // A drop runs its command after the drop has been answered, so that the program the text
    // was dragged from is not held up by the conversion.
    QObject::connect(
        &form, &frmVexa::fileDropped, &form, [c](const QString& path) { c->OpenFileCommand(path); },
        Qt::QueuedConnection);
    // The queued call carries its own copy of the QString, so the text is still there once the
    // drop event is gone.
    QObject::connect(
        &form, &frmVexa::textDropped, &form, [c](const QString& text) { c->DropTextCommand(text); },
        Qt::QueuedConnection);
    for (QAction* end : {form.mnuEnd, form.mnuPopUpEnd}) {
        onTriggered(end, [c] { c->ExitCommand(); });
    }
    for (QAction* paste : {form.mnuPaste, form.mnuPopUpPaste}) {
        onTriggered(paste, [c] { c->PasteCommand(); });
    }
    for (QAction* clear : {form.mnuClear, form.mnuPopUpClear}) {
        onTriggered(clear, [c] { c->ClearCommand(); });
    }
    QObject::connect(&form, &frmVexa::mnuOptionSelectClick, &form,
                     [c](int index) { c->OpenOptionsDialog(index); });
    // These two items pass a fixed index to the dialog that mnuOptionSelectClick opens with the
    // index it carries.
    onTriggered(form.mnuPopUpFont, [c] { c->OpenOptionsDialog(0); });
    onTriggered(form.mnuPopUpOption, [c] { c->OpenOptionsDialog(1); });
    onTriggered(form.mnuHelpIndex, [c] { c->HelpContentsCommand(); });
    onTriggered(form.mnuHelponHelp, [c] { c->HelpOnHelpCommand(); });
    onTriggered(form.mnuVersion, [c] { c->AboutCommand(); });
    QObject::connect(&form, &frmVexa::Command1Click, &form,
                     [c](int index) { c->ToolbarButtonClick(index); });

    // The page passes its presses on unchanged: both lead to the same handler.
    const auto popUp = [c](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) {
        c->ShowPopupMenu(mouseButtonCode(button), shiftStateCode(modifiers), x, y);
    };
    QObject::connect(form.Picture1, &DrawingSurface::mousePressed, &form, popUp);
    QObject::connect(&form, &frmVexa::backgroundMousePressed, &form, popUp);

    // This has to stay a direct call: anything SaveSettings writes through cancel must be there
    // when the emit returns, and a queued call could use the pointer after its bool is gone.
    QObject::connect(&form, &frmVexa::closing, &form,
                     [c](bool* cancel) { c->SaveSettings(cancel); });
    QObject::connect(&form, &frmVexa::resized, &form, [c] { c->LayoutWindow(); });
}

}  // namespace vexa::ui
