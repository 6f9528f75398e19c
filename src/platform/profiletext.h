#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace vexa::platform {

// The text of a private profile file, held in memory: UTF-8 "[section]" lines and "key=value"
// lines. Section and key names match without regard to case; names and values are read without
// the blanks around them (Unicode white space, U+3000 included), and a value in a matching pair
// of quotation marks (" or ') loses the marks. A key is looked for in every section of its
// name, and its first line counts. A leading byte order mark is skipped, lines may end in CR LF
// or LF, and ill-formed UTF-8 reads as U+FFFD. These functions only need Qt Core, so that the
// profile calls and their fuzzer share them.

// The value of key in section, or nothing when the section or the key is missing.
std::optional<QString> profileValue(const QByteArray& file, const QString& section,
                                    const QString& key);

// True when the line key=value in section would read back exactly as written: the names and the
// value hold no line end and no unpaired surrogate, the names are not blank, the section holds
// no "]", the key holds no "=" and does not begin with "[" or ";", and the value neither begins
// nor ends with a blank nor stands in a matching pair of quotation marks.
bool canWriteProfileValue(const QString& section, const QString& key, const QString& value);

// The file with the line key=value written into section: the key's line is replaced in place,
// or the line is added after the last key of the first section of that name, or the section is
// added at the end of the file. Every other byte stays as it was, and new lines take the line
// end the file already uses (CR LF for an empty file). Nothing when canWriteProfileValue
// refuses the write.
std::optional<QByteArray> withProfileValue(const QByteArray& file, const QString& section,
                                           const QString& key, const QString& value);

}  // namespace vexa::platform
