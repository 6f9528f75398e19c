#pragma once

#include <string>
#include <string_view>

namespace vexa::pipeline {

// The line break that joins the fixed texts of a message.
inline constexpr std::u32string_view LINE_BREAK = U"\r\n";

// Message box styles, as the messages name them.
enum MessageStyle : int {
    MESSAGE_PLAIN = 0,         // OK alone (the about box)
    MESSAGE_CRITICAL = 16,     // critical-stop icon with OK: the program then ends
    MESSAGE_EXCLAMATION = 48,  // exclamation icon with OK: the program goes on
};

// Shows a modal message and returns when the user has dismissed it. The viewer shows a message
// box; the command-line converter writes to standard error; tests record.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void showMessage(const std::u32string& text, int style,
                             const std::u32string& title) = 0;
};

}  // namespace vexa::pipeline
