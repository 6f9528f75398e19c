#include "abouttext.h"

#include <string_view>

#include "messagesink.h"
#include "vexaversion.h"

namespace vexa::platform {

std::u32string aboutText() {
    const std::u32string lineBreak(pipeline::LINE_BREAK);
    std::u32string text = U"Sorimun バージョン ";
    for (const char c : std::string_view(VEXA_VERSION)) {
        text += static_cast<char32_t>(c);  // the version is ASCII digits and dots
    }
    text += lineBreak;
    text += U"ローマ字で書かれた韓国語を、ハングルで表示するビューアです。";
    text += lineBreak + lineBreak;
    text += U"MIT ライセンス";
    text += lineBreak;
    text += U"Copyright (c) 2026 The Sorimun developers";
    return text;
}

void ShowAboutBox(pipeline::MessageSink& messages) {
    messages.showMessage(aboutText(), pipeline::MESSAGE_PLAIN, ABOUT_TITLE);
}

}  // namespace vexa::platform
