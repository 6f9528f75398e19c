// Starts a program up to its first painted main window and quits at once, so that start-up can be
// timed as a whole process: "viewer" runs the viewer's start-up with the data files of the given
// directory, "empty" shows an empty main window in the same way. Prints the milliseconds from
// main to the first paint.
//
// usage: vexa_startup_probe viewer|empty DIRECTORY
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <memory>

#include "frmvexa.h"
#include "viewer.h"

namespace {

// Quits the application once the watched window has been painted for the first time.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(const QElapsedTimer& clock) : clock_(clock) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && milliseconds < 0) {
            milliseconds = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }
    double milliseconds = -1;

private:
    const QElapsedTimer& clock_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QElapsedTimer clock;
    clock.start();
    if (argc != 3 || (std::strcmp(argv[1], "viewer") != 0 && std::strcmp(argv[1], "empty") != 0)) {
        std::fprintf(stderr, "usage: %s viewer|empty DIRECTORY\n", argv[0]);
        return 2;
    }
    QApplication application(argc, argv);
    if (!QDir::setCurrent(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "cannot change to %s\n", argv[2]);
        return 2;
    }

    FirstPaint firstPaint(clock);
    std::unique_ptr<vexa::shell::Viewer> viewer;
    std::unique_ptr<QMainWindow> empty;
    QWidget* window = nullptr;
    if (std::strcmp(argv[1], "viewer") == 0) {
        viewer = std::make_unique<vexa::shell::Viewer>();
        if (!viewer->StartUp()) {
            return 1;
        }
        window = &viewer->form();
    } else {
        empty = std::make_unique<QMainWindow>();
        empty->setWindowTitle(QStringLiteral("Sorimun"));
        // The size the viewer takes on a first start: 80 % of the screen.
        empty->resize(empty->screen()->geometry().size() * 0.8);
        window = empty.get();
    }
    window->installEventFilter(&firstPaint);
    window->show();
    const int status = application.exec();
    std::printf("%s: first paint after %.1f ms\n", argv[1], firstPaint.milliseconds);
    return status;
}
