#pragma once

#include "messagesink.h"

class QWidget;

namespace vexa::platform {

// The window system's modal message box: style 16 critical stop with OK, 48 exclamation with
// OK, 0 OK alone; returns when the user has dismissed it. Tests put a recording sink in its place.
class MessageBox : public pipeline::MessageSink {
public:
    // The box is centred on parent when one is given.
    explicit MessageBox(QWidget* parent = nullptr) : parent_(parent) {}

    void setParent(QWidget* parent) { parent_ = parent; }

    void showMessage(const std::u32string& text, int style, const std::u32string& title) override;

private:
    QWidget* parent_ = nullptr;
};

}  // namespace vexa::platform
