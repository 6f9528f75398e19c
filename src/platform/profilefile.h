#pragma once

#include <QString>

namespace vexa::platform {

// The private profile calls over a UTF-8 file of "[section]" lines and "key=value" lines.
// Section and key names match without regard to case; names and values are read without the
// blanks around them, and a value in a matching pair of quotation marks loses the marks. Only
// the first section of a name and the first line of a key count. Every call reads the file
// afresh; a missing or unreadable file reads as an empty one. A leading byte order mark is
// skipped, and lines may end in CR LF or LF.

// Returns the key's value read as its leading signed decimal number: blanks before it are
// skipped, a value beyond the int range gives the nearest end of the range, and a value that
// does not begin with a number gives 0. Returns defaultValue when the file, the section or the
// key is missing or the value is empty.
int GetPrivateProfileInt(const QString& section, const QString& key, int defaultValue,
                         const QString& path);

// Places in buffer the key's value, or defaultText when the key is missing, cut to at most
// size - 1 characters (a character being one Unicode code point, as the viewer counts text),
// and returns the number of characters placed.
int GetPrivateProfileString(const QString& section, const QString& key, const QString& defaultText,
                            QString& buffer, int size, const QString& path);

// Writes the line key=value into the section of the file at path: the key's line is replaced in
// place, or the line is added after the last key of the section, or the section is added at the
// end of the file. Every other byte of the file stays as it was, and new lines take the line end
// the file already uses (CR LF for a new file). The file is replaced atomically. Returns false,
// and leaves the file as it was, when the file cannot be read or replaced, or when a name or the
// value would not survive as one line of the file.
bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& path);

}  // namespace vexa::platform
