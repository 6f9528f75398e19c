#pragma once

#include <QString>

class QWidget;

namespace vexa::platform {

// The help viewer that the help commands and the close drive, with the commands of the
// platform's help call: HELP_CONTENTS opens the help file's contents page, HELP_HELPONHELP shows
// how to use the viewer, HELP_QUIT tells it that the window no longer needs the file. The window
// that shows the help file is not built yet: every command is accepted and nothing is shown.
class HelpViewer {
public:
    enum Command : int {
        HELP_QUIT = 2,
        HELP_CONTENTS = 3,
        HELP_HELPONHELP = 4,
    };

    virtual ~HelpViewer() = default;

    virtual void WinHelp(QWidget* window, const QString& helpFile, int command, int data);
};

}  // namespace vexa::platform
