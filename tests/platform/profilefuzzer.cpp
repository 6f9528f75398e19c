// libFuzzer target: the profile layer's writes and reads. The input is a file followed by
// writes (section, key, value), its parts separated by the byte 0x1F; a part that begins with
// 0x1E is taken as raw UTF-16, so that unpaired surrogates come up too. For each write in turn:
// a refused write changes nothing; an accepted one reads back exactly as written and leaves
// every key written before it (of another name) reading as it did. The same writes through a
// ProfileBatch on a real file, and the first one through WritePrivateProfileString, leave the
// same bytes as the text transformation, and a refused call leaves the file byte for byte.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "profilebatch.h"
#include "profilefile.h"
#include "profiletext.h"

namespace {

using namespace vexa::platform;

struct Write {
    QString section;
    QString key;
    QString value;
};

QString textOf(const QByteArray& part) {
    if (part.startsWith('\x1E')) {
        const QByteArray units = part.mid(1);
        return QString(reinterpret_cast<const QChar*>(units.constData()), units.size() / 2);
    }
    return QString::fromUtf8(part);
}

bool sameName(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::abort();
    }
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        std::abort();
    }
}

const QString& scratchDirectory() {
    static QTemporaryDir* dir = [] {
        const QString shm = QStringLiteral("/dev/shm");
        auto* made = QDir(shm).exists() ? new QTemporaryDir(shm + QStringLiteral("/vexa-XXXXXX"))
                                        : new QTemporaryDir;
        if (!made->isValid()) {
            std::abort();
        }
        return made;
    }();
    static const QString path = dir->path();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QList<QByteArray> parts =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))
            .split('\x1F');
    const QByteArray original = QByteArray(parts[0].constData(), parts[0].size());
    QList<Write> writes;
    for (qsizetype i = 1; i + 2 < parts.size() && writes.size() < 8; i += 3) {
        writes.append({textOf(parts[i]), textOf(parts[i + 1]), textOf(parts[i + 2])});
    }

    // The text transformation, write by write.
    QByteArray text = original;
    QList<Write> written;
    for (const Write& write : writes) {
        const std::optional<QByteArray> after =
            withProfileValue(text, write.section, write.key, write.value);
        if (after.has_value() != canWriteProfileValue(write.section, write.key, write.value)) {
            std::abort();
        }
        if (!after) {
            continue;
        }
        if (profileValue(*after, write.section, write.key) != write.value) {
            std::abort();
        }
        for (const Write& earlier : written) {
            if (sameName(earlier.section, write.section) && sameName(earlier.key, write.key)) {
                continue;
            }
            if (profileValue(*after, earlier.section, earlier.key) !=
                profileValue(text, earlier.section, earlier.key)) {
                std::abort();
            }
        }
        written.append(write);
        text = *after;
    }

    // The same writes on a file: one by one for the first, as one batch for all.
    const QString single = scratchDirectory() + QStringLiteral("/single.ini");
    const QString batched = scratchDirectory() + QStringLiteral("/batched.ini");
    writeBytes(single, original);
    writeBytes(batched, original);
    if (!writes.isEmpty()) {
        const Write& first = writes.front();
        const bool accepted =
            WritePrivateProfileString(first.section, first.key, first.value, single);
        const std::optional<QByteArray> expected =
            withProfileValue(original, first.section, first.key, first.value);
        if (accepted != expected.has_value() || readBytes(single) != expected.value_or(original)) {
            std::abort();
        }
        if (accepted && first.value.size() < 4096) {
            QString buffer;
            GetPrivateProfileString(first.section, first.key, QStringLiteral("\x01"), buffer, 8192,
                                    single);
            if (buffer != first.value) {
                std::abort();
            }
        }
    }
    ProfileBatch batch(batched);
    for (const Write& write : writes) {
        batch.write(write.section, write.key, write.value);
    }
    if (!batch.commit() || readBytes(batched) != text) {
        std::abort();
    }
    return 0;
}
