#pragma once

#include <string>
#include <string_view>

namespace vexa::engine {
class TextDevice;
}

namespace vexa::pipeline {

// What the conversion pass needs of the program around it: where its runs go, a page ready for
// them, progress to show, one turn of the event loop per line, a layout once per screenful, and
// the messages of its failure handler. A headless host has nothing to show: everything but the
// device and the messages does nothing unless a host overrides it.
class PassHost {
public:
    virtual ~PassHost() = default;

    // The device that StartLine and EmitRun write to: the printer while printing, else the
    // screen.
    virtual engine::TextDevice& outputDevice(bool printing) = 0;

    // A screen pass over lineCount lines begins: the screen device is made ready in the screen
    // fonts for a page of that many lines. Returns LinesPerView, whole lines per view height.
    virtual int prepareScreenPage(int /*lineCount*/) { return 0; }

    // A print pass begins: the printer is made ready in the Japanese print font.
    virtual void preparePrinter() {}

    // The pass starts showing its progress under caption ("変換進行状況" or "印刷進行状況").
    virtual void progressShown(std::u32string_view /*caption*/) {}

    // doneLines of lineCount lines are converted. doneLines may exceed lineCount by one when a
    // bracket was left open at the end of the page.
    virtual void progressAt(int /*doneLines*/, int /*lineCount*/) {}

    // One turn of the event loop after each line; user commands may run inside.
    virtual void eventLoopTurn() {}

    // A screenful of lines was converted: the view follows the growing page.
    virtual void screenfulConverted() {}

    // The pass is over. A completed pass takes its progress display away; a failed one hides
    // the caption, leaves the progress as it was drawn and gives the normal pointer back before
    // its failure is reported.
    virtual void passEnded(bool /*completed*/) {}

    // A modal message box (style as in MessageStyle) that returns when dismissed.
    virtual void showMessage(const std::u32string& text, int style,
                             const std::u32string& title) = 0;

    // The last-resort report (unexpectedErrorMessage) for a failure caught at place; the
    // program ends after it. A host under test may return; the pass then stops as if the
    // program had ended.
    virtual void reportUnexpectedError(const std::u32string& place, int code) = 0;
};

}  // namespace vexa::pipeline
