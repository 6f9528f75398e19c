/*
 * Sends the output of the pass to one device, and turns each message or error into a lasting
 * failed flag and a call to the sink.
 */
#include "headlesshost.h"

#include "messagesink.h"
#include "pipelinemessages.h"

namespace vexa::cli {

engine::TextDevice& HeadlessHost::outputDevice(bool /*printing*/) {
    return device_;
}

void HeadlessHost::showMessage(const std::u32string& text, int style, const std::u32string& title) {
    // Set whatever the style, so a mere notice also counts as failure.
    failed_ = true;
    messages_.showMessage(text, style, title);
}

void HeadlessHost::reportUnexpectedError(const std::u32string& place, int code) {
    failed_ = true;
    messages_.showMessage(pipeline::unexpectedErrorMessage(place, code), pipeline::MESSAGE_CRITICAL,
                          std::u32string(pipeline::ERROR_TITLE));
}

}  // namespace vexa::cli
