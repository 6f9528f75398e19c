#pragma once

#include <string>
#include <string_view>

namespace vexa::pipeline {

// The texts the pass and the data files show, and the last-resort report that every host of
// the pass shows in the same words.

// The title of every error message.
inline constexpr std::u32string_view ERROR_TITLE = U"エラー";

// A text longer than a page may hold (FAILURE_TEXT_TOO_LONG), whether it comes from the clipboard,
// from standard input or from text storage running out during a pass.
inline constexpr std::u32string_view TEXT_TOO_LONG_MESSAGE = U"文章が長すぎます。";

// The progress captions of the status bar during a screen pass and a print pass.
inline constexpr std::u32string_view CONVERT_PROGRESS_CAPTION = U"変換進行状況";
inline constexpr std::u32string_view PRINT_PROGRESS_CAPTION = U"印刷進行状況";

// hr.dat or kw.dat is missing: start-up ends.
std::u32string missingDataFilesMessage();

// The data file name ("hr.dat" or "kw.dat") is there but cannot be opened or read to its end
// (no permission, a directory of that name, a read error): start-up ends.
std::u32string unreadableDataFileMessage(const std::string& name);

// The report of a failure nobody expected, with the place it was caught and its code: the
// program ends after it.
std::u32string unexpectedErrorMessage(std::u32string_view place, int code);

}  // namespace vexa::pipeline
