#pragma once

#include "passhost.h"

namespace vexa::pipeline {
class MessageSink;
}

namespace vexa::cli {

// The program around the pass for the command-line converter: one output device for screen and
// printer, no view, no progress display, messages through a message sink.
class HeadlessHost : public pipeline::PassHost {
public:
    HeadlessHost(engine::TextDevice& device, pipeline::MessageSink& messages)
        : device_(device), messages_(messages) {}

    engine::TextDevice& outputDevice(bool printing) override;
    void showMessage(const std::u32string& text, int style, const std::u32string& title) override;
    void reportUnexpectedError(const std::u32string& place, int code) override;

    // A message or an error report was shown: the conversion failed.
    bool failed() const { return failed_; }

private:
    engine::TextDevice& device_;
    pipeline::MessageSink& messages_;
    bool failed_ = false;
};

}  // namespace vexa::cli
