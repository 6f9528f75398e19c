#include "headlesshost.h"

#include "messagesink.h"

namespace vexa::cli {

engine::TextDevice& HeadlessHost::outputDevice(bool /*printing*/) {
    return device_;
}

int HeadlessHost::prepareScreenPage(int /*lineCount*/) {
    return 0;
}

void HeadlessHost::showMessage(const std::u32string& text, int style, const std::u32string& title) {
    failed_ = true;
    messages_.showMessage(text, style, title);
}

void HeadlessHost::reportUnexpectedError(const std::u32string& place, int code) {
    failed_ = true;
    const std::u32string lineBreak(pipeline::LINE_BREAK);
    std::u32string number;
    for (char c : std::to_string(code)) {
        number.push_back(static_cast<char32_t>(c));
    }
    messages_.showMessage(
        U"作者が予期しなかったエラーです。" + lineBreak + lineBreak +
            U"どのような状況でエラーが発生したかと、次の数字を作者までお知らせ下さい。→「" + place +
            U" " + number + U"」" + lineBreak + lineBreak + U"プログラムを終了します。",
        pipeline::MESSAGE_CRITICAL, U"エラー");
}

}  // namespace vexa::cli
