#include "profilefile.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QStringView>

#include <climits>
#include <optional>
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

ParsedLine parseLine(const QByteArray& bytes, const Line& line) {
    // Ill-formed UTF-8 decodes to U+FFFD, so a broken line can only fail to match a name.
    const QString text =
        QString::fromUtf8(bytes.constData() + line.begin, line.textEnd - line.begin).trimmed();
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
        const qsizetype length = parsed.value.size();
        if (length >= 2 && parsed.value[0] == parsed.value[length - 1] &&
            (parsed.value[0] == u'"' || parsed.value[0] == u'\'')) {
            parsed.value = parsed.value.mid(1, length - 2);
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

// Reads the whole file; a file that does not exist reads as empty. Returns nothing when the
// file exists but cannot be read.
std::optional<QByteArray> readFile(const QString& path) {
    QFile file(path);
    if (!file.exists()) {
        return QByteArray();
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<QString> readValue(const QString& section, const QString& key, const QString& path) {
    const std::optional<QByteArray> bytes = readFile(path);
    if (!bytes) {
        return std::nullopt;
    }
    const KeyPlace place = findKey(*bytes, splitLines(*bytes), section, key);
    if (!place.keyLine) {
        return std::nullopt;
    }
    return place.value;
}

int leadingNumber(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace()) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Accumulated as a negative number, whose range reaches INT_MIN.
    int number = 0;
    const int limit = negative ? INT_MIN : -INT_MAX;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        const int digit = text[i].unicode() - u'0';
        if (number < (limit + digit) / 10) {
            number = limit;
            break;
        }
        number = number * 10 - digit;
    }
    return negative ? number : -number;
}

// The line end that new lines get: the one the file already uses, CR LF for a new file.
QByteArray lineEndOf(const QByteArray& bytes) {
    const qsizetype newline = bytes.indexOf('\n');
    if (newline > 0 && bytes[newline - 1] == '\r') {
        return QByteArrayLiteral("\r\n");
    }
    return newline >= 0 ? QByteArrayLiteral("\n") : QByteArrayLiteral("\r\n");
}

bool isOneLine(const QString& text) {
    return !text.contains(u'\n') && !text.contains(u'\r');
}

// A name or value that the reader would not give back as written is refused: it would turn
// into other lines, another key or no key at all.
bool canWrite(const QString& section, const QString& key, const QString& value) {
    const QString trimmedSection = section.trimmed();
    const QString trimmedKey = key.trimmed();
    return isOneLine(section) && isOneLine(key) && isOneLine(value) && !trimmedSection.isEmpty() &&
           !trimmedSection.contains(u']') && !trimmedKey.isEmpty() && !trimmedKey.contains(u'=') &&
           !trimmedKey.startsWith(u'[') && !trimmedKey.startsWith(u';');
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

int GetPrivateProfileInt(const QString& section, const QString& key, int defaultValue,
                         const QString& path) {
    const std::optional<QString> value = readValue(section, key, path);
    if (!value || value->isEmpty()) {
        return defaultValue;
    }
    return leadingNumber(*value);
}

int GetPrivateProfileString(const QString& section, const QString& key, const QString& defaultText,
                            QString& buffer, int size, const QString& path) {
    const QString text = readValue(section, key, path).value_or(defaultText);
    buffer.clear();
    int placed = 0;
    qsizetype end = 0;
    while (end < text.size() && placed < size - 1) {
        const bool pair =
            text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate();
        end += pair ? 2 : 1;
        ++placed;
    }
    buffer = text.left(end);
    return placed;
}

bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& path) {
    if (!canWrite(section, key, value)) {
        return false;
    }
    const std::optional<QByteArray> old = readFile(path);
    if (!old) {
        return false;
    }
    const std::vector<Line> lines = splitLines(*old);
    const KeyPlace place = findKey(*old, lines, section, key);
    const QByteArray lineEnd = lineEndOf(*old);
    const QByteArray keyLine = key.trimmed().toUtf8() + '=' + value.toUtf8();

    QByteArray bytes = *old;
    if (place.keyLine) {
        const Line& line = lines[*place.keyLine];
        bytes.replace(line.begin, line.textEnd - line.begin, keyLine);
    } else if (place.lastLineOfSection) {
        const Line& line = lines[*place.lastLineOfSection];
        const bool ended = line.next > line.textEnd;
        bytes.insert(line.next, (ended ? QByteArray() : lineEnd) + keyLine + lineEnd);
    } else {
        QByteArray tail;
        if (!bytes.isEmpty() && !bytes.endsWith('\n')) {
            tail += lineEnd;
        }
        // A blank line sets the new section apart from what the file held before.
        if (!lines.empty() && !isBlank(*old, lines.back())) {
            tail += lineEnd;
        }
        tail += '[' + section.trimmed().toUtf8() + ']' + lineEnd + keyLine + lineEnd;
        bytes += tail;
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace vexa::platform
