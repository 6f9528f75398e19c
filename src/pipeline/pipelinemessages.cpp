#include "pipelinemessages.h"

#include "messagesink.h"

namespace vexa::pipeline {

namespace {

// The standard number-to-text form: a non-negative number gets one leading blank.
std::u32string numberText(int number) {
    const std::string digits = std::to_string(number);
    std::u32string text = number >= 0 ? U" " : U"";
    text.append(digits.begin(), digits.end());
    return text;
}

}  // namespace

std::u32string missingDataFilesMessage() {
    std::u32string text = U"必要なデータ・ファイル(hr.dat,kw.dat)がありません。";
    text += U"データ・ファイルを vexa.exe と同じディレクトリ／フォルダに入れて下さい。";
    text += LINE_BREAK;
    text += LINE_BREAK;
    text += U"プログラムを終了します。";
    return text;
}

std::u32string unreadableDataFileMessage(const std::string& name) {
    std::u32string text = U"データ・ファイル(";
    text.append(name.begin(), name.end());
    text += U")を読み込めません。";
    text += U"ファイルが読み取れる状態か確かめて下さい。";
    text += LINE_BREAK;
    text += LINE_BREAK;
    text += U"プログラムを終了します。";
    return text;
}

std::u32string unexpectedErrorMessage(std::u32string_view place, int code) {
    std::u32string text = U"作者が予期しなかったエラーです。";
    text += LINE_BREAK;
    text += LINE_BREAK;
    text += U"どのような状況でエラーが発生したかと、次の数字を作者までお知らせ下さい。→「";
    text += place;
    text += numberText(code);
    text += U"」";
    text += LINE_BREAK;
    text += LINE_BREAK;
    text += U"プログラムを終了します。";
    return text;
}

}  // namespace vexa::pipeline
