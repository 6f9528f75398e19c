#pragma once

#include <string>

namespace vexa::pipeline {
class MessageSink;
}

namespace vexa::platform {

// The about box: title "バージョン情報", OK alone.
inline constexpr char32_t ABOUT_TITLE[] = U"バージョン情報";

// The program's name and version, what it does and its licence, one line each, joined with
// the messages' line break.
std::u32string aboutText();

// Shows the about box through messages and returns when it has been dismissed.
void ShowAboutBox(pipeline::MessageSink& messages);

}  // namespace vexa::platform
