#include "profiletext.h"

#include <QStringDecoder>

#include <vector>

namespace vexa::platform {

namespace {

const QByteArray BYTE_ORDER_MARK = QByteArrayLiteral("\xEF\xBB\xBF");

// One line of the file as byte offsets: its text is [begin, textEnd), its line end (CR LF, LF
// or nothing on the last line) runs from textEnd to next.
struct Line {
    qsizetype begin = 0;
    qsizetype textEnd = 0;
    qsizetype next = 0;
};

enum class LineKind { Section, Key, Other };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    QString name;  // the section name or the key, without the blanks around it
    QString value;
};

std::vector<Line> splitLines(const QByteArray& bytes) {
    std::vector<Line> lines;
    qsizetype begin = bytes.startsWith(BYTE_ORDER_MARK) ? BYTE_ORDER_MARK.size() : 0;
    while (begin < bytes.size()) {
        const qsizetype newline = bytes.indexOf('\n', begin);
        Line line;
        line.begin = begin;
        if (newline < 0) {
            line.textEnd = bytes.size();
            line.next = bytes.size();
        } else {
            line.textEnd = (newline > begin && bytes[newline - 1] == '\r') ? newline - 1 : newline;
            line.next = newline + 1;
        }
        lines.push_back(line);
        begin = line.next;
    }
    return lines;
}

bool isQuoted(const QString& value) {
    const qsizetype length = value.size();
    return length >= 2 && value[0] == value[length - 1] && (value[0] == u'"' || value[0] == u'\'');
}

// The line's text. Ill-formed UTF-8 decodes to U+FFFD, so a broken line can only fail to match a
// name. Only the file's first bytes can be a byte order mark: one that begins a later line is
// a character of it, which QString::fromUtf8 would drop.
QString lineText(const QByteArray& bytes, const Line& line) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(bytes.constData() + line.begin, line.textEnd - line.begin));
}

ParsedLine parseLine(const QByteArray& bytes, const Line& line) {
    const QString text = lineText(bytes, line).trimmed();
    ParsedLine parsed;
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        if (close > 0) {
            parsed.kind = LineKind::Section;
            parsed.name = text.mid(1, close - 1).trimmed();
        }
        return parsed;
    }
    if (text.startsWith(u';')) {
        return parsed;
    }
    const qsizetype equals = text.indexOf(u'=');
    if (equals > 0) {
        parsed.kind = LineKind::Key;
        parsed.name = text.left(equals).trimmed();
        parsed.value = text.mid(equals + 1).trimmed();
        if (isQuoted(parsed.value)) {
            parsed.value = parsed.value.mid(1, parsed.value.size() - 2);
        }
        if (parsed.name.isEmpty()) {
            parsed.kind = LineKind::Other;
        }
    }
    return parsed;
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Where a key stands in the file: the line that holds it, or else the line after which it is to
// be added (the last key of the first section of that name, or its section line).
struct KeyPlace {
    std::optional<std::size_t> keyLine;
    std::optional<std::size_t> lastLineOfSection;
    QString value;
};

KeyPlace findKey(const QByteArray& bytes, const std::vector<Line>& lines, const QString& section,
                 const QString& key) {
    const QString wantedSection = section.trimmed();
    const QString wantedKey = key.trimmed();
    KeyPlace place;
    bool inSection = false;
    bool inFirstSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ParsedLine parsed = parseLine(bytes, lines[i]);
        if (parsed.kind == LineKind::Section) {
            inSection = sameName(parsed.name, wantedSection);
            inFirstSection = inSection && !place.lastLineOfSection;
            if (inFirstSection) {
                place.lastLineOfSection = i;
            }
        } else if (parsed.kind == LineKind::Key && inSection) {
            if (inFirstSection) {
                place.lastLineOfSection = i;
            }
            if (sameName(parsed.name, wantedKey)) {
                place.keyLine = i;
                place.value = parsed.value;
                return place;
            }
        }
    }
    return place;
}

// The line end that new lines get: the one the file already uses, CR LF for a new file.
QByteArray lineEndOf(const QByteArray& bytes) {
    const qsizetype newline = bytes.indexOf('\n');
    if (newline > 0 && bytes[newline - 1] == '\r') {
        return QByteArrayLiteral("\r\n");
    }
    return newline >= 0 ? QByteArrayLiteral("\n") : QByteArrayLiteral("\r\n");
}

// A text that can stand in a line of the file as it is: no line end, and no unpaired surrogate,
// which UTF-8 cannot hold.
bool fitsOneLine(const QString& text) {
    return !text.contains(u'\n') && !text.contains(u'\r') && text.isValidUtf16();
}

bool isBlank(const QByteArray& bytes, const Line& line) {
    for (qsizetype i = line.begin; i < line.textEnd; ++i) {
        if (bytes[i] != ' ' && bytes[i] != '\t' && bytes[i] != '\r') {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<QString> profileValue(const QByteArray& file, const QString& section,
                                    const QString& key) {
    const KeyPlace place = findKey(file, splitLines(file), section, key);
    if (!place.keyLine) {
        return std::nullopt;
    }
    return place.value;
}

bool canWriteProfileValue(const QString& section, const QString& key, const QString& value) {
    // The reader takes the blanks off every name and value and the quotation marks off a quoted
    // value: a value that would lose either is refused rather than stored changed.
    const QString trimmedSection = section.trimmed();
    const QString trimmedKey = key.trimmed();
    return fitsOneLine(section) && fitsOneLine(key) && fitsOneLine(value) &&
           !trimmedSection.isEmpty() && !trimmedSection.contains(u']') && !trimmedKey.isEmpty() &&
           !trimmedKey.contains(u'=') && !trimmedKey.startsWith(u'[') &&
           !trimmedKey.startsWith(u';') && value.trimmed().size() == value.size() &&
           !isQuoted(value);
}

std::optional<QByteArray> withProfileValue(const QByteArray& file, const QString& section,
                                           const QString& key, const QString& value) {
    if (!canWriteProfileValue(section, key, value)) {
        return std::nullopt;
    }
    const std::vector<Line> lines = splitLines(file);
    const KeyPlace place = findKey(file, lines, section, key);
    const QByteArray lineEnd = lineEndOf(file);
    const QByteArray keyLine = key.trimmed().toUtf8() + '=' + value.toUtf8();

    QByteArray bytes = file;
    if (place.keyLine) {
        const Line& line = lines[*place.keyLine];
        bytes.replace(line.begin, line.textEnd - line.begin, keyLine);
    } else if (place.lastLineOfSection) {
        const Line& line = lines[*place.lastLineOfSection];
        const bool ended = line.next > line.textEnd;
        bytes.insert(line.next, (ended ? QByteArray() : lineEnd) + keyLine + lineEnd);
    } else {
        if (!bytes.isEmpty() && !bytes.endsWith('\n')) {
            bytes += lineEnd;
        }
        // A blank line sets the new section apart from what the file held before.
        if (!lines.empty() && !isBlank(file, lines.back())) {
            bytes += lineEnd;
        }
        bytes += '[' + section.trimmed().toUtf8() + ']' + lineEnd + keyLine + lineEnd;
    }
    return bytes;
}

}  // namespace vexa::platform
