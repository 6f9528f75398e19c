#pragma once

#include <QObject>
#include <QSize>
#include <QTest>
#include <memory>

#include "fonttable.h"
#include "frmvexa.h"
#include "recordingmessages.h"
#include "recordingprogramend.h"
#include "viewer.h"

namespace vexa::test {

// A viewer over the installed fonts that records its messages and the end of the program, made
// afresh for each test by startViewer.
class ViewerFixture : public QObject {
protected:
    platform::FontTable fonts;
    RecordingMessages messages;
    RecordingProgramEnd programEnd;
    std::unique_ptr<shell::Viewer> viewer;

    void startViewer() {
        messages.messages.clear();
        programEnd.exitCodes.clear();
        viewer = std::make_unique<shell::Viewer>(fonts, messages, programEnd);
    }

    ui::frmVexa& form() { return viewer->form(); }

    // Shows the window at the given size and waits until it has it.
    void showAt(QSize pixels) {
        form().resize(pixels);
        form().show();
        QVERIFY(QTest::qWaitForWindowExposed(&form()));
        QTRY_COMPARE(form().size(), pixels);
    }
};

}  // namespace vexa::test
