#include "commandbinding.h"

#include <QAction>

#include "frmvexa.h"
#include "viewercommands.h"

namespace vexa::ui {

void bindCommands(frmVexa& form, ViewerCommands& commands) {
    ViewerCommands* c = &commands;
    for (QAction* paste : {form.mnuPaste, form.mnuPopUpPaste}) {
        QObject::connect(paste, &QAction::triggered, &form, [c] { c->PasteCommand(); });
    }
    for (QAction* clear : {form.mnuClear, form.mnuPopUpClear}) {
        QObject::connect(clear, &QAction::triggered, &form, [c] { c->ClearCommand(); });
    }
    for (QAction* end : {form.mnuEnd, form.mnuPopUpEnd}) {
        QObject::connect(end, &QAction::triggered, &form, [c] { c->ExitCommand(); });
    }
    QObject::connect(&form, &frmVexa::Command1Click, &form,
                     [c](int index) { c->ToolbarButtonClick(index); });
    QObject::connect(&form, &frmVexa::closing, &form,
                     [c](bool* cancel) { c->SaveSettings(cancel); });
    QObject::connect(&form, &frmVexa::resized, &form, [c] { c->LayoutWindow(); });
}

}  // namespace vexa::ui
