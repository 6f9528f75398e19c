#pragma once

#include <functional>
#include <memory>

namespace vexa::platform {
class PrinterDevice;
}

namespace vexa::shell {

class Viewer;

// Opens a document on a printer; raises failure 482 when there is none or it cannot be opened.
using PrinterOpener = std::function<std::unique_ptr<platform::PrinterDevice>()>;

// The print command: the page's lines converted a second time, onto the printer in the print
// fonts that the options dialog confirms first. It touches neither the drawing surface nor the
// scroll bars.
class Printing {
public:
    // Prints on the printers openPrinter opens.
    Printing(Viewer& viewer, PrinterOpener openPrinter);

    // The busy notice while Busy. Otherwise sets PrintFlag and opens the options dialog on the
    // print fonts; when it was not cancelled (PrintFlag still set), runs the pass onto a printer
    // opened in FontSizePrint under the busy pointer, then clears PrintFlag and ends the page
    // and the document. A printer that is missing or fails to start, size or end the document
    // is reported as the printer error; the screen page and printing stay as they were.
    void PrintCommand();

    void setPrinterOpener(PrinterOpener openPrinter) { openPrinter_ = std::move(openPrinter); }

private:
    Viewer& viewer_;
    PrinterOpener openPrinter_;
};

}  // namespace vexa::shell
