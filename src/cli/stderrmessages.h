#pragma once

#include "messagesink.h"

namespace vexa::cli {

// Shows a message on standard error: its texts joined by line feeds, then a line feed.
class StderrMessages : public pipeline::MessageSink {
public:
    void showMessage(const std::u32string& text, int style, const std::u32string& title) override;
};

}  // namespace vexa::cli
