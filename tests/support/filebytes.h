#pragma once

// Whole files as bytes, for the Qt tests of the settings file.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

namespace vexa::test {

// Replaces the file at path with bytes; a file that cannot be written fails the test.
inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The bytes of the file at path, empty when there is none.
inline QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace vexa::test
