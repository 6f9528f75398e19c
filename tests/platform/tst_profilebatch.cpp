/*
 * Checks that a batch of profile writes leaves the same bytes as the same writes made one at a
 * time. The main test sends a list of writes down both paths, into two files that start out equal,
 * and compares the answers, the files and the batch's own text. Other tests pin the bytes of a
 * fresh file and cover refused writes, an unreadable target and a failing commit. The order is to
 * construct the batch on a path, write to it, then commit.
 */
#include "profilebatch.h"
#include "profilefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "filebytes.h"

using vexa::platform::ProfileBatch;
using vexa::platform::WritePrivateProfileString;

namespace {

using vexa::test::readBytes;
using vexa::test::writeBytes;

struct Write {
    QString section;
    QString key;
    QString value;
};
using Writes = QList<Write>;

const QString SECTION = QStringLiteral("Sorimun");

// What a close in the normal state writes, in its order.
Writes closeWrites() {
    return {
        {SECTION, "WindowState", "0"},
        {SECTION, "Top", "2250"},
        {SECTION, "Left", "1665"},
        {SECTION, "Height", "6540"},
        {SECTION, "Width", "7710"},
        {SECTION, "EnglishOption", "-1"},
        {SECTION, "LargeCaseOption", "0"},
        {SECTION, "OldCharacterOption", "0"},
        {SECTION, "FontSize", "12"},
        {SECTION, "KoreanFontName", "標準ハングル"},
        {SECTION, "JapaneseFontName", "FixedSys"},
    };
}

}  // namespace

// Test columns carry their values through the meta-type system, which learns of the list here. The
// macro has to stand at global scope, so it follows the closed namespace.
Q_DECLARE_METATYPE(Writes)

class tst_ProfileBatch : public QObject {
    Q_OBJECT

private slots:
    void init();
    void sameBytesAsSingleWrites_data();
    void sameBytesAsSingleWrites();
    void freshFileIsTheExample();
    void nothingAcceptedLeavesTheFileAlone();
    void unreadableFile();
    void failingCommitKeepsTheOldFile();

private:
    QString path(const char* name) const { return dir_->filePath(QString::fromLatin1(name)); }

    std::unique_ptr<QTemporaryDir> dir_;
};

// Qt Test calls this before every data row too. Replacing the pointer deletes the previous
// directory, so files left by one row are gone for the next.
void tst_ProfileBatch::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void tst_ProfileBatch::sameBytesAsSingleWrites_data() {
    QTest::addColumn<QByteArray>("before");  // null: no file
    QTest::addColumn<Writes>("writes");

    const Writes close = closeWrites();
    // Both paths must agree on the refusals as well as on the bytes. Top is accepted twice and
    // ends as 3, and "sorimun" must land in the section already there as "Sorimun".
    Writes mixed = {
        {SECTION, "Top", "1"},
        {"Other", "Top", "2"},
        {SECTION, " top ", "3"},            // the same key again, in another case and with blanks
        {SECTION, "KoreanFontName", " x"},  // refused: the blank would be lost
        {SECTION, "Bad=Key", "4"},          // refused
        {"sorimun", "Left", "5"},
        {"New", "A", "6"},
        {SECTION, "JapaneseFontName", "\"FixedSys\""},  // refused: the marks would be lost
        {"New", "B", "7"},
    };

    // A null array means that no file is made, while the empty but non-null array of the next row
    // makes a file of zero bytes.
    QTest::newRow("no file") << QByteArray() << close;
    QTest::newRow("empty file") << QByteArray("") << close;
    QTest::newRow("existing keys")
        << QByteArray("[Sorimun]\r\nWindowState=2\r\nFontSize=10\r\nKoreanFontName=x\r\n") << close;
    QTest::newRow("other sections")
        << QByteArray("[Before]\r\nA=1\r\n\r\n[Sorimun]\r\nTop=1\r\n\r\n[After]\r\nB=2\r\n")
        << close;
    QTest::newRow("comments")
        << QByteArray("; settings of the viewer\r\n[Sorimun]\r\n;Top=1\r\nTop=2\r\n; end\r\n")
        << close;
    QTest::newRow("LF only") << QByteArray("[Sorimun]\nTop=1\nLeft=2\n") << close;
    QTest::newRow("CR LF") << QByteArray("[Sorimun]\r\nTop=1\r\nLeft=2\r\n") << close;
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF[Sorimun]\r\nTop=1\r\n") << close;
    QTest::newRow("missing section") << QByteArray("[Other]\r\nTop=1\r\n") << close;
    QTest::newRow("case differences")
        << QByteArray("[SORIMUN]\r\nwindowstate=1\r\n  TOP = 5 \r\nfontsize=\"9\"\r\n") << close;
    QTest::newRow("no line end at the end") << QByteArray("[Sorimun]\r\nTop=1") << close;
    QTest::newRow("two sections of the name")
        << QByteArray("[Sorimun]\r\nTop=1\r\n[Other]\r\n[Sorimun]\r\nLeft=2\r\n") << close;
    // The length is passed because the bytes hold a NUL, at which the constructor without a length
    // would stop.
    QTest::newRow("invalid UTF-8 and NUL")
        << QByteArray("[Sorimun]\r\nX=\xFF\xC3\0z\r\nTop=1\r\n", 25) << close;
    QTest::newRow("mixed writes, no file") << QByteArray() << mixed;
    QTest::newRow("mixed writes, LF file")
        << QByteArray("[New]\nA=0\n[Sorimun]\nLeft=1\n") << mixed;
}

void tst_ProfileBatch::sameBytesAsSingleWrites() {
    QFETCH(QByteArray, before);
    QFETCH(Writes, writes);
    const QString single = path("single.ini");
    const QString batched = path("batched.ini");
    if (!before.isNull()) {
        writeBytes(single, before);
        writeBytes(batched, before);
    }

    ProfileBatch batch(batched);
    for (const Write& write : writes) {
        const bool accepted =
            WritePrivateProfileString(write.section, write.key, write.value, single);
        QCOMPARE(batch.write(write.section, write.key, write.value), accepted);
    }
    // Nothing reaches the file before the commit.
    QCOMPARE(QFile::exists(batched), !before.isNull());
    QCOMPARE(readBytes(batched), before.isNull() ? QByteArray() : before);

    QVERIFY(batch.commit());
    QCOMPARE(readBytes(batched), readBytes(single));
    // After the commit the batch's text must match what is on disk now, not what was read at
    // first.
    QCOMPARE(*batch.text(), readBytes(single));
}

// The expected bytes are spelled out, so a mistake shared by the single and the batched path shows
// up here.
void tst_ProfileBatch::freshFileIsTheExample() {
    ProfileBatch batch(path("vexa.ini"));
    for (const Write& write : closeWrites()) {
        QVERIFY(batch.write(write.section, write.key, write.value));
    }
    QVERIFY(batch.commit());
    QCOMPARE(readBytes(path("vexa.ini")),
             QByteArray("[Sorimun]\r\nWindowState=0\r\nTop=2250\r\nLeft=1665\r\nHeight=6540\r\n"
                        "Width=7710\r\nEnglishOption=-1\r\nLargeCaseOption=0\r\n"
                        "OldCharacterOption=0\r\nFontSize=12\r\n"
                        "KoreanFontName=標準ハングル\r\nJapaneseFontName=FixedSys\r\n"));
}

void tst_ProfileBatch::nothingAcceptedLeavesTheFileAlone() {
    const QString missing = path("missing.ini");
    ProfileBatch none(missing);
    QVERIFY(!none.write(SECTION, "Top", "\"5\""));
    // Committing nothing counts as success, yet must not create the file.
    QVERIFY(none.commit());
    QVERIFY(!QFile::exists(missing));

    const QString existing = path("existing.ini");
    writeBytes(existing, "[Sorimun]\r\nTop=1\r\n");
    const QDateTime modified = QFileInfo(existing).lastModified();
    // Without the wait, a rewrite with equal bytes could get the same time stamp and go unnoticed
    // below.
    QTest::qWait(20);
    ProfileBatch refused(existing);
    // Written as it stands, this value would add a second line, Left=6.
    QVERIFY(!refused.write(SECTION, "Top", "5\r\nLeft=6"));
    QVERIFY(refused.commit());
    QCOMPARE(readBytes(existing), QByteArray("[Sorimun]\r\nTop=1\r\n"));
    QCOMPARE(QFileInfo(existing).lastModified(), modified);
}

void tst_ProfileBatch::unreadableFile() {
    // A directory in the file's place cannot be read, not even by the superuser.
    const QString target = path("vexa.ini");
    QVERIFY(QDir().mkdir(target));
    ProfileBatch batch(target);
    // The failed read shows in all three calls: there is no text, a well-formed write is refused,
    // and the commit reports failure.
    QVERIFY(!batch.text());
    QVERIFY(!batch.write(SECTION, "Top", "5"));
    QVERIFY(!batch.commit());
    QVERIFY(QFileInfo(target).isDir());
}

void tst_ProfileBatch::failingCommitKeepsTheOldFile() {
    // The file is read, then its directory goes away before the commit.
    const QString folder = path("folder");
    QVERIFY(QDir().mkdir(folder));
    const QString target = folder + QStringLiteral("/vexa.ini");
    writeBytes(target, "[Sorimun]\r\nTop=1\r\n");
    ProfileBatch batch(target);
    QVERIFY(batch.write(SECTION, "Top", "5"));
    // The folder must go after the write, which is accepted on the strength of the earlier read.
    // The loss then shows at the commit, which must fail and not create the folder again.
    QVERIFY(QDir(folder).removeRecursively());
    QVERIFY(!batch.commit());
    QVERIFY(!QFile::exists(folder));
}

// The tests need no window, so this main function makes a QCoreApplication. The .moc file is
// included because the class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_ProfileBatch)
#include "tst_profilebatch.moc"
