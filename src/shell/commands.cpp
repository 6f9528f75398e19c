// The window's commands and what runs them: menu items, the pop-up items, the tool bar
// buttons and the close of the window.
#include <QAction>
#include <QPushButton>

#include "frmvexa.h"
#include "viewer.h"

namespace vexa::shell {

void Viewer::bindCommands() {
    ui::frmVexa& f = *form_;
    connect(f.mnuEnd, &QAction::triggered, this, &Viewer::ExitCommand);
    connect(f.mnuPopUpEnd, &QAction::triggered, this, &Viewer::ExitCommand);
    connect(&f, &ui::frmVexa::closing, this, &Viewer::SaveSettings);
}

}  // namespace vexa::shell
