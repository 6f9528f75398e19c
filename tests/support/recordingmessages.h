#pragma once

#include <string>
#include <vector>

#include "messagesink.h"

namespace vexa::test {

// A message sink that remembers every message instead of showing it.
class RecordingMessages : public pipeline::MessageSink {
public:
    struct Message {
        std::u32string text;
        int style;
        std::u32string title;
        bool operator==(const Message&) const = default;
    };

    void showMessage(const std::u32string& text, int style, const std::u32string& title) override {
        messages.push_back({text, style, title});
    }

    std::vector<Message> messages;
};

}  // namespace vexa::test
