#include "printing.h"

#include <QApplication>
#include <utility>

#include "conversionpass.h"
#include "failure.h"
#include "messagesink.h"
#include "pipelinemessages.h"
#include "printerdevice.h"
#include "screenpasshost.h"
#include "shellmessages.h"
#include "viewer.h"

namespace vexa::shell {

namespace {

// The pass writes to printer while the object lives, and to no printer after.
class PrinterInUse {
public:
    PrinterInUse(ScreenPassHost& host, platform::PrinterDevice& printer) : host_(host) {
        host_.setPrinterDevice(&printer);
    }
    ~PrinterInUse() { host_.setPrinterDevice(nullptr); }
    PrinterInUse(const PrinterInUse&) = delete;
    PrinterInUse& operator=(const PrinterInUse&) = delete;

private:
    ScreenPassHost& host_;
};

}  // namespace

Printing::Printing(Viewer& viewer, PrinterOpener openPrinter)
    : viewer_(viewer), openPrinter_(std::move(openPrinter)) {}

void Printing::PrintCommand() {
    pipeline::ConversionPass& pass = viewer_.pass();
    if (pass.Busy) {
        viewer_.ShowBusyNotice();
        return;
    }
    pass.PrintFlag = true;
    viewer_.OpenOptionsDialog(0);
    if (!pass.PrintFlag) {
        return;
    }

    // Starting, sizing and ending the document share one failure handler; the pass in between
    // reports its own failures.
    const auto failed = [&](int code) {
        pass.PrintFlag = false;
        ScreenPassHost::restoreNormalPointer();
        if (code == FAILURE_PRINTER) {
            viewer_.messages().showMessage(std::u32string(PRINTER_ERROR_MESSAGE),
                                           pipeline::MESSAGE_EXCLAMATION,
                                           std::u32string(pipeline::ERROR_TITLE));
        } else {
            viewer_.ReportUnexpectedError(U"印刷", code);
        }
    };

    std::unique_ptr<platform::PrinterDevice> printer;
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        printer = openPrinter_();
        if (printer == nullptr) {
            throw Failure(FAILURE_PRINTER);
        }
        printer->setFontSize(viewer_.FontSizePrint);
    } catch (...) {
        failed(currentFailureCode());
        return;
    }

    {
        const PrinterInUse inUse(viewer_.screenHost(), *printer);
        pass.ConvertPass();
    }
    pass.PrintFlag = false;
    ScreenPassHost::restoreNormalPointer();

    try {
        printer->endPage();
        printer->endDocument();
    } catch (...) {
        failed(currentFailureCode());
    }
}

}  // namespace vexa::shell
