#pragma once

#include <QString>
#include <string>

namespace vexa::shell {

// A text file opened as a page: its text as the viewer's characters, or why it is none.
struct PageFile {
    enum class Status {
        Read,        // text holds the file's characters
        NotFound,    // no file of that name
        Unreadable,  // a directory, no permission, or a read error
        NotText,     // it holds NUL bytes: a binary file, or UTF-16
        TooLong,     // more bytes than a page may hold characters
    };
    Status status = Status::Read;
    std::u32string text;
    // Bytes that are not UTF-8 were read as U+FFFD, one for each ill-formed sequence.
    bool bytesReplaced = false;
};

// Reads the file at path as UTF-8 text without a leading byte order mark. A file longer than a
// page could ever hold is refused before it is read.
PageFile readPageFile(const QString& path);

}  // namespace vexa::shell
