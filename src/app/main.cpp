// The viewer Sorimun: the main window, started up from the settings, data files and fonts in
// the working directory.
#include <QApplication>

#include "frmvexa.h"
#include "viewer.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    vexa::shell::Viewer viewer;
    // The program's icon is the main window's.
    QApplication::setWindowIcon(viewer.form().windowIcon());
    if (!viewer.StartUp()) {
        return 1;
    }
    viewer.form().show();
    return application.exec();
}
