#include "helpviewer.h"

namespace vexa::platform {

void HelpViewer::WinHelp(QWidget*, const QString&, int, int) {}

}  // namespace vexa::platform
