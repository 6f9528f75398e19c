#pragma once

#include <string>

namespace vexa::engine {
class TextDevice;
}

namespace vexa::pipeline {

// What the conversion pass needs of the window around it: the output devices, the page
// geometry, the progress display in the status bar, one turn of the event loop, and the
// messages of its failure handler. The viewer implements it over its main window; the
// command-line converter and the tests implement it headless.
class PassHost {
public:
    virtual ~PassHost() = default;

    // The device that StartLine and EmitRun write to: the printer while printing, else the
    // drawing surface.
    virtual engine::TextDevice& outputDevice(bool printing) = 0;

    // Screen pass: sets the surface's font to the Japanese screen font and size, measures
    // LineHeight (the height of "私"), makes the surface LineHeight × lineCount high when it is
    // lower, and sets PageDrawn. Returns LinesPerView, whole lines per view height (at least 0).
    virtual int prepareScreenPage(int lineCount) = 0;

    // Print pass: sets the printer's font name to the Japanese print font.
    virtual void preparePrinter() = 0;

    // Label1 in the status bar: shown with "変換進行状況" or "印刷進行状況" during a pass.
    virtual void showProgressCaption(const std::u32string& caption) = 0;
    virtual void hideProgressCaption() = 0;

    // Paints the progress bar for doneLines of lineCount lines (doneLines may exceed lineCount
    // by one when a bracket was left open at the end of the page).
    virtual void drawProgressBar(int doneLines, int lineCount) = 0;

    // Repaints the status bar, which removes the progress bar.
    virtual void repaintStatusBar() = 0;

    // Lets the window handle its pending events once; user commands may run inside.
    virtual void processEvents() = 0;

    // LayoutWindow: the surface position and the scroll ranges follow the growing page.
    virtual void layoutWindow() = 0;

    // The normal mouse pointer, restored when a pass fails.
    virtual void restoreNormalPointer() = 0;

    // A modal message box (style as in MessageStyle) that returns when dismissed.
    virtual void showMessage(const std::u32string& text, int style,
                             const std::u32string& title) = 0;

    // The last-resort report: shows the place and the failure code and ends the program. A host
    // under test may return; the pass then stops as if the program had ended.
    virtual void reportUnexpectedError(const std::u32string& place, int code) = 0;
};

}  // namespace vexa::pipeline
