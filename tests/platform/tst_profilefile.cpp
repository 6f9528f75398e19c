/*
 * Checks reading and writing of profile files against exact bytes and values. Nearly all the work
 * is table-driven: a function ending in _data fills the rows, and the function of the same name
 * runs once per row in a fresh temporary directory. A test puts raw bytes on disk, calls the read
 * or write function, then compares the result, the file, or both. The write tests also read back
 * what was written, so the rules for refusing a value mirror what the reader would change. Failing
 * writes are provoked through the file system, with a guard object that locks a directory for a
 * while.
 */
#include "profilefile.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <memory>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

#include "filebytes.h"

using vexa::platform::GetPrivateProfileInt;
using vexa::platform::GetPrivateProfileString;
using vexa::platform::WritePrivateProfileString;

namespace {

using vexa::test::readBytes;
using vexa::test::writeBytes;

const QString SECTION = QStringLiteral("Sorimun");

// The default is a text that no row stores, so a missing key can be told from an empty value. With
// the size of 255 at most 254 characters come back.
QString readString(const QString& path, const QString& key, int size = 255) {
    QString buffer;
    GetPrivateProfileString(SECTION, key, QStringLiteral("<default>"), buffer, size, path);
    return buffer;
}

// Bytes that look like nothing in particular, the same on every run.
QByteArray garbage(int size) {
    QByteArray bytes;
    quint32 state = 12345;
    for (int i = 0; i < size; ++i) {
        // Unsigned arithmetic wraps modulo 2^32, which is well defined, so the sequence is the
        // same on every platform.
        state = state * 1103515245u + 12345u;
        // The top byte is taken because the low bits of such a generator repeat after a short
        // cycle. The first state is 3554416254, which gives the byte 211.
        bytes.append(static_cast<char>(state >> 24));
    }
    return bytes;
}

// Makes a directory refuse new entries, even to the superuser, for the lifetime of the object:
// by its permissions for an ordinary user, by the immutable attribute for root.
class ReadOnlyDirectory {
public:
    // Success is not certain, since a file system may not support the attribute, so the caller has
    // to ask active() before relying on the lock.
    explicit ReadOnlyDirectory(const QString& path) : path_(path) {
#ifdef Q_OS_LINUX
        if (geteuid() == 0) {
            immutable_ = setImmutable(true);
            active_ = immutable_;
            // There is no fallback to permissions here, because they do not hold root back.
            return;
        }
#endif
        // Read and execute stay on, so the directory can still be listed and its files opened.
        // Without the write bit no entry can be created, renamed or removed in it.
        active_ = QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    // Undoes whichever lock the constructor applied. This has to happen before the temporary
    // directory is deleted, as entries cannot be removed from a locked directory.
    ~ReadOnlyDirectory() {
#ifdef Q_OS_LINUX
        if (immutable_) {
            setImmutable(false);
            return;
        }
#endif
        QFile::setPermissions(
            path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    bool active() const {
        return active_;
    }

private:
#ifdef Q_OS_LINUX
    // Reads the attributes, changes the one bit and writes them back, so that the directory's
    // other attributes survive. Returns false if the directory cannot be opened or either request
    // fails.
    bool setImmutable(bool on) {
        const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) {
            return false;
        }
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }
    // Set when the attribute was really applied, and tells the destructor which of the two ways to
    // undo.
    bool immutable_ = false;
#endif
    QString path_;
    bool active_ = false;
};

}  // namespace

class tst_ProfileFile : public QObject {
    Q_OBJECT

private slots:
    void init();
    void leadingNumber_data();
    void leadingNumber();
    void lookup_data();
    void lookup();
    void stringBuffer_data();
    void stringBuffer();
    void write_data();
    void write();
    void refusedWrite_data();
    void refusedWrite();
    void failingWrite_data();
    void failingWrite();
    void brokenFile_data();
    void brokenFile();

private:
    // Names the file without creating it, so a test that writes nothing there runs against a
    // missing file.
    QString path() const { return dir_->filePath(QStringLiteral("vexa.ini")); }

    std::unique_ptr<QTemporaryDir> dir_;
};

// Runs before every row, so each one starts without a file.
void tst_ProfileFile::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

// The number is read as blanks, at most one sign, then decimal digits up to the first other
// character. "12abc" gives 12, while "- 1" and "--1" give 0 because no digit follows the first
// sign directly.
void tst_ProfileFile::leadingNumber_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("expected");

    QTest::newRow("-1") << QByteArray("-1") << -1;
    QTest::newRow("12abc") << QByteArray("12abc") << 12;
    QTest::newRow("  7") << QByteArray("  7") << 7;
    QTest::newRow("\\t5") << QByteArray("\t5") << 5;
    QTest::newRow("abc") << QByteArray("abc") << 0;
    // An empty value falls back to the default, unlike "abc", which is a value without digits and
    // gives 0.
    QTest::newRow("empty gives the default") << QByteArray("") << 99;
    QTest::newRow("+3") << QByteArray("+3") << 3;
    QTest::newRow("007") << QByteArray("007") << 7;
    QTest::newRow("- 1") << QByteArray("- 1") << 0;
    QTest::newRow("--1") << QByteArray("--1") << 0;
    QTest::newRow("1 2") << QByteArray("1 2") << 1;
    // The digits end at the x, so this is the leading 0 and not a hexadecimal number.
    QTest::newRow("0x10") << QByteArray("0x10") << 0;
    // Only ASCII digits count, so a conversion that accepts Unicode digits would fail here.
    QTest::newRow("full-width digits") << QByteArray("１２") << 0;
    // The enclosing marks come off before the number is read.
    QTest::newRow("\"42\"") << QByteArray("\"42\"") << 42;
    QTest::newRow("2147483647") << QByteArray("2147483647") << INT_MAX;
    // One past INT_MAX is held at the end of the range instead of wrapping to a negative number.
    QTest::newRow("2147483648") << QByteArray("2147483648") << INT_MAX;
    QTest::newRow("-2147483648") << QByteArray("-2147483648") << INT_MIN;
    QTest::newRow("-2147483649") << QByteArray("-2147483649") << INT_MIN;
    // This is too large even for 64 bits, so parsing into a wider integer and clamping afterwards
    // is not enough.
    QTest::newRow("99999999999999999999") << QByteArray("99999999999999999999") << INT_MAX;
}

void tst_ProfileFile::leadingNumber() {
    QFETCH(QByteArray, value);
    QFETCH(int, expected);
    writeBytes(path(), "[Sorimun]\r\nFontSize=" + value + "\r\n");
    // The default 99 is expected in the empty row alone, so a wrong fallback in another row cannot
    // pass.
    QCOMPARE(GetPrivateProfileInt(SECTION, QStringLiteral("FontSize"), 99, path()), expected);
}

void tst_ProfileFile::lookup_data() {
    QTest::addColumn<QByteArray>("content");  // null: no file
    QTest::addColumn<QString>("expected");

    const QString missing = QStringLiteral("<default>");
    QTest::newRow("no file") << QByteArray() << missing;
    QTest::newRow("empty file") << QByteArray("") << missing;
    QTest::newRow("names in other case") << QByteArray("[SORIMUN]\r\ntop=5\r\n") << "5";
    QTest::newRow("blanks around names and value")
        << QByteArray("  [ Sorimun ]  \r\n  Top =  5  \r\n") << "5";
    // The three bytes of the mark stand before the bracket and must be skipped, or the section
    // line would not be recognised.
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF[Sorimun]\r\nTop=5\r\n") << "5";
    QTest::newRow("LF line ends") << QByteArray("[Sorimun]\nTop=5\n") << "5";
    QTest::newRow("no line end at the end") << QByteArray("[Sorimun]\r\nTop=5") << "5";
    QTest::newRow("key in another section")
        << QByteArray("[Other]\r\nTop=1\r\n[Sorimun]\r\nLeft=2\r\n") << missing;
    QTest::newRow("key before any section") << QByteArray("Top=1\r\n[Sorimun]\r\n") << missing;
    QTest::newRow("commented out") << QByteArray("[Sorimun]\r\n;Top=1\r\n") << missing;
    // When a key occurs twice in a section, the first line wins.
    QTest::newRow("first of two lines") << QByteArray("[Sorimun]\r\nTop=1\r\nTop=2\r\n") << "1";
    // The search does not stop at the end of the first matching section but goes on to later ones
    // of the same name.
    QTest::newRow("second section of the name")
        << QByteArray("[Sorimun]\r\nLeft=1\r\n[Other]\r\n[Sorimun]\r\nTop=2\r\n") << "2";
    // The line is split at the first equals sign, and later ones belong to the value.
    QTest::newRow("equals sign in the value") << QByteArray("[Sorimun]\r\nTop=a=b\r\n") << "a=b";
    QTest::newRow("value in quotation marks")
        << QByteArray("[Sorimun]\r\nTop=\"標準ハングル\"\r\n") << "標準ハングル";
    // A key without text is still present, so the result is an empty string and not the default.
    QTest::newRow("empty value") << QByteArray("[Sorimun]\r\nTop=\r\n") << "";
}

void tst_ProfileFile::lookup() {
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    if (!content.isNull()) {
        writeBytes(path(), content);
    }
    QCOMPARE(readString(path(), QStringLiteral("Top")), expected);
}

// A buffer of a given size takes one character less, and longer text is cut without an error: 255
// leaves room for 254. The limit holds for stored values and defaults alike.
void tst_ProfileFile::stringBuffer_data() {
    QTest::addColumn<QString>("stored");  // null: the key is missing
    QTest::addColumn<QString>("defaultText");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("expected");

    const QString a254(254, u'a');
    // One such character takes two QChars, so a limit that counts QChars differs from one that
    // counts characters.
    const QString rare = QStringLiteral("\U0002000B");  // outside the 16-bit range
    QTest::newRow("254 letters fit") << a254 << QString() << 255 << a254;
    QTest::newRow("255 letters lose one") << a254 + u'b' << QString() << 255 << a254;
    QTest::newRow("300 letters") << QString(300, u'a') << QString() << 255 << a254;
    QTest::newRow("Japanese name") << "標準ハングル" << QString() << 255 << "標準ハングル";
    // The 254 characters that fit are 508 QChars. Counting QChars would return fewer characters
    // and might split a pair.
    QTest::newRow("surrogate pairs count as one")
        << rare.repeated(300) << QString() << 255 << rare.repeated(254);
    QTest::newRow("small buffer") << "FixedSys" << QString() << 5 << "Fixe";
    // Sizes 1 and 0 both leave no room for text, and the zero must not turn into a negative
    // length.
    QTest::newRow("buffer of one") << "FixedSys" << QString() << 1 << "";
    QTest::newRow("buffer of zero") << "FixedSys" << QString() << 0 << "";
    QTest::newRow("default") << QString() << "FixedSys" << 255 << "FixedSys";
    QTest::newRow("long default") << QString() << QString(300, u'd') << 255 << QString(254, u'd');
}

void tst_ProfileFile::stringBuffer() {
    QFETCH(QString, stored);
    QFETCH(QString, defaultText);
    QFETCH(int, size);
    QFETCH(QString, expected);
    QByteArray content = "[Sorimun]\r\n";
    // An empty stored value would still write the key, so it takes a null string to leave the key
    // out and bring the default into play.
    if (!stored.isNull()) {
        content += "KoreanFontName=" + stored.toUtf8() + "\r\n";
    }
    writeBytes(path(), content);

    // The buffer starts with text in it to prove that the call replaces it, even when nothing
    // fits.
    QString buffer = QStringLiteral("left over");
    const int placed = GetPrivateProfileString(SECTION, QStringLiteral("KoreanFontName"),
                                               defaultText, buffer, size, path());
    QCOMPARE(buffer, expected);
    // The returned count is in characters, not QChars, which is why the expected text is measured
    // as UCS-4.
    QCOMPARE(placed, static_cast<int>(expected.toUcs4().size()));
}

// Each row gives the whole file before and after, so a change to an unrelated line fails the test
// as well.
void tst_ProfileFile::write_data() {
    QTest::addColumn<QByteArray>("before");  // null: no file
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("new file") << QByteArray() << "Top"
                              << "5" << QByteArray("[Sorimun]\r\nTop=5\r\n");
    QTest::newRow("in place") << QByteArray("[Sorimun]\r\nTop=1\r\nLeft=2\r\n") << "Top"
                              << "5" << QByteArray("[Sorimun]\r\nTop=5\r\nLeft=2\r\n");
    // The key line is rebuilt in the caller's spelling and without its blanks, whereas the section
    // line keeps its own case.
    QTest::newRow("in place of other case") << QByteArray("[sorimun]\r\n  top = 1 \r\n") << "Top"
                                            << "5" << QByteArray("[sorimun]\r\nTop=5\r\n");
    // A new key goes after the last key of the section, in front of the blank line that separates
    // it from the next section.
    QTest::newRow("end of the section")
        << QByteArray("[Sorimun]\r\nTop=1\r\n\r\n[Other]\r\nA=1\r\n") << "Left"
        << "-1" << QByteArray("[Sorimun]\r\nTop=1\r\nLeft=-1\r\n\r\n[Other]\r\nA=1\r\n");
    QTest::newRow("section without keys") << QByteArray("[Sorimun]\r\n[Other]\r\n") << "Top"
                                          << "5" << QByteArray("[Sorimun]\r\nTop=5\r\n[Other]\r\n");
    // A key found in neither section of the name is added to the first, not to the last one in the
    // file.
    QTest::newRow("first section of the name")
        << QByteArray("[Sorimun]\r\nA=1\r\n[Other]\r\n[Sorimun]\r\nB=2\r\n") << "C"
        << "3" << QByteArray("[Sorimun]\r\nA=1\r\nC=3\r\n[Other]\r\n[Sorimun]\r\nB=2\r\n");
    // An existing key is replaced where it stands. Adding it to the first section instead would
    // leave two entries for B.
    QTest::newRow("key in the second section of the name")
        << QByteArray("[Sorimun]\r\nA=1\r\n[Other]\r\n[Sorimun]\r\nB=2\r\n") << "B"
        << "9" << QByteArray("[Sorimun]\r\nA=1\r\n[Other]\r\n[Sorimun]\r\nB=9\r\n");
    // A new section is set off by a blank line. The next row already ends in one, and no second is
    // added.
    QTest::newRow("new section at the end")
        << QByteArray("; settings\r\n[Other]\r\nA=1\r\n") << "Top"
        << "5" << QByteArray("; settings\r\n[Other]\r\nA=1\r\n\r\n[Sorimun]\r\nTop=5\r\n");
    QTest::newRow("new section after a blank line")
        << QByteArray("[Other]\r\nA=1\r\n\r\n") << "Top"
        << "5" << QByteArray("[Other]\r\nA=1\r\n\r\n[Sorimun]\r\nTop=5\r\n");
    // The old last line must be given its line end first, or the new key would run on into the
    // value of Top.
    QTest::newRow("no line end at the end")
        << QByteArray("[Sorimun]\r\nTop=1") << "Left"
        << "2" << QByteArray("[Sorimun]\r\nTop=1\r\nLeft=2\r\n");
    // The line end follows the file, here LF for the separating blank line too. A new file gets CR
    // LF.
    QTest::newRow("LF file stays LF") << QByteArray("[Other]\nA=1\n") << "Top"
                                      << "5" << QByteArray("[Other]\nA=1\n\n[Sorimun]\nTop=5\n");
    QTest::newRow("byte order mark kept")
        << QByteArray("\xEF\xBB\xBF[Sorimun]\r\nTop=1\r\n") << "Top"
        << "5" << QByteArray("\xEF\xBB\xBF[Sorimun]\r\nTop=5\r\n");
    // The bytes FF FE are not valid UTF-8, so decoding the whole file and encoding it again would
    // change them. The lone LF after Unknown=1 must survive too, while the replaced line loses its
    // tab and blanks.
    QTest::newRow("other lines kept byte for byte")
        << QByteArray(
               "; comment  \r\n[Other]\r\nX = \xFF\xFE\r\n\r\n[Sorimun]\r\nUnknown=1\n"
               "\tTop = 1 \r\n;end\r\n")
        << "Top"
        << "5"
        << QByteArray(
               "; comment  \r\n[Other]\r\nX = \xFF\xFE\r\n\r\n[Sorimun]\r\nUnknown=1\n"
               "Top=5\r\n;end\r\n");
    QTest::newRow("non-ASCII value")
        << QByteArray() << "KoreanFontName"
        << "標準ハングル" << QByteArray("[Sorimun]\r\nKoreanFontName=標準ハングル\r\n");
    // U+FEFF is encoded like the byte order mark, but away from the start of the file it is part
    // of the key and must be neither skipped nor trimmed.
    QTest::newRow("key of two U+FEFF")
        << QByteArray("[Sorimun]\r\n") << QStringLiteral("\uFEFF\uFEFF") << "5"
        << QByteArray("[Sorimun]\r\n\xEF\xBB\xBF\xEF\xBB\xBF=5\r\n");
    QTest::newRow("key beginning with U+FEFF")
        << QByteArray("[Sorimun]\r\nA=1\r\n") << QStringLiteral("\uFEFFTop") << "5"
        << QByteArray("[Sorimun]\r\nA=1\r\n\xEF\xBB\xBFTop=5\r\n");
    // Marks and blanks that the reader keeps.
    QTest::newRow("a\"b") << QByteArray() << "KoreanFontName"
                          << "a\"b" << QByteArray("[Sorimun]\r\nKoreanFontName=a\"b\r\n");
    // An opening mark without a closing one encloses nothing, so the reader leaves it alone. In
    // the next row the two marks differ in kind and are kept as well.
    QTest::newRow("\"x") << QByteArray() << "KoreanFontName"
                         << "\"x" << QByteArray("[Sorimun]\r\nKoreanFontName=\"x\r\n");
    QTest::newRow("\"x'") << QByteArray() << "KoreanFontName"
                          << "\"x'" << QByteArray("[Sorimun]\r\nKoreanFontName=\"x'\r\n");
    // The single mark is both first and last character. A check that compares the two ends without
    // looking at the length would strip it.
    QTest::newRow("lone mark") << QByteArray() << "KoreanFontName"
                               << "\"" << QByteArray("[Sorimun]\r\nKoreanFontName=\"\r\n");
    QTest::newRow("blank inside") << QByteArray() << "JapaneseFontName"
                                  << "ＭＳ ゴシック"
                                  << QByteArray("[Sorimun]\r\nJapaneseFontName=ＭＳ ゴシック\r\n");
    QTest::newRow("empty value") << QByteArray() << "KoreanFontName"
                                 << "" << QByteArray("[Sorimun]\r\nKoreanFontName=\r\n");
    QTest::newRow("character beyond 16 bits")
        << QByteArray() << "KoreanFontName" << QStringLiteral("\U0002000B")
        << QByteArray("[Sorimun]\r\nKoreanFontName=\xF0\xA0\x80\x8B\r\n");
}

void tst_ProfileFile::write() {
    QFETCH(QByteArray, before);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    if (!before.isNull()) {
        writeBytes(path(), before);
    }
    QVERIFY(WritePrivateProfileString(SECTION, key, value, path()));
    QCOMPARE(readBytes(path()), after);
    // Whatever a write accepts must come back unchanged from the reader, a rule that
    // refusedWrite() covers from the other side.
    QCOMPARE(readString(path(), key), value);
}

void tst_ProfileFile::refusedWrite_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    // Written out, this value would end its line and open a section of its own.
    QTest::newRow("line end in the value") << "Sorimun"
                                           << "KoreanFontName"
                                           << "a\r\n[Other]";
    // The line would read Top=1=5, which the reader splits into the key Top and the value 1=5.
    QTest::newRow("equals sign in the key") << "Sorimun"
                                            << "Top=1"
                                            << "5";
    // Blanks around a key do not count, so nothing is left of this one.
    QTest::newRow("empty key") << "Sorimun"
                               << " "
                               << "5";
    // The reader would take the line for a comment and never find the key.
    QTest::newRow("comment key") << "Sorimun"
                                 << ";Top"
                                 << "5";
    QTest::newRow("bracket in the section") << "Sori]mun"
                                            << "Top"
                                            << "5";
    // Values the reader would give back changed: blanks at either end, or the enclosing marks.
    QTest::newRow("\" x\"") << "Sorimun"
                            << "KoreanFontName"
                            << " x";
    QTest::newRow("\"x \"") << "Sorimun"
                            << "KoreanFontName"
                            << "x ";
    QTest::newRow("\"\\tx\"") << "Sorimun"
                              << "KoreanFontName"
                              << "\tx";
    // Trimming covers Unicode blanks as well as ASCII ones, so the ideographic space here and the
    // no-break space in the next row would be lost.
    QTest::newRow("U+3000 before the value") << "Sorimun"
                                             << "KoreanFontName" << QStringLiteral("\u3000標準");
    QTest::newRow("U+00A0 after the value") << "Sorimun"
                                            << "KoreanFontName" << QStringLiteral("x\u00A0");
    QTest::newRow("\"\\\"x\\\"\"") << "Sorimun"
                                   << "KoreanFontName"
                                   << "\"x\"";
    QTest::newRow("'x'") << "Sorimun"
                         << "KoreanFontName"
                         << "'x'";
    // Two marks enclose an empty text, so this would come back as an empty value.
    QTest::newRow("\"\\\"\\\"\"") << "Sorimun"
                                  << "KoreanFontName"
                                  << "\"\"";
    // Half of a surrogate pair has no UTF-8 form. Encoding would put a replacement character in
    // its place and the text would come back different.
    QTest::newRow("unpaired surrogate in the value")
        << "Sorimun"
        << "KoreanFontName" << QString(QChar(0xD800)) + u'x';
    QTest::newRow("unpaired surrogate in the key") << "Sorimun" << QString(QChar(0xDC00)) << "5";
    QTest::newRow("unpaired surrogate in the section") << QString(QChar(0xDBFF)) << "Top"
                                                       << "5";
}

void tst_ProfileFile::refusedWrite() {
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    const QByteArray before = "[Sorimun]\r\nTop=1\r\n";
    writeBytes(path(), before);
    QVERIFY(!WritePrivateProfileString(section, key, value, path()));
    // A refusal must leave the file as it was, with no part of the line written.
    QCOMPARE(readBytes(path()), before);
}

void tst_ProfileFile::failingWrite_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("read-only directory") << "read-only directory";
    QTest::newRow("directory gone") << "directory gone";
    QTest::newRow("parent is a file") << "parent is a file";
    QTest::newRow("path is a directory") << "path is a directory";
}

void tst_ProfileFile::failingWrite() {
    QFETCH(QString, kind);
    const QByteArray before = "[Sorimun]\r\nTop=1\r\n";
    const QString folder = dir_->filePath(QStringLiteral("folder"));
    QVERIFY(QDir().mkdir(folder));
    QString target = folder + QStringLiteral("/vexa.ini");
    // Owning the lock through a pointer frees it on an early return too, since the check macros
    // leave the function when they fail. The folder can then still be cleaned up.
    std::unique_ptr<ReadOnlyDirectory> readOnly;

    if (kind == u"read-only directory") {
        writeBytes(target, before);
        // The lock is on the directory and not on the file, so the expected failure depends on the
        // writer creating a new file beside the old one. Overwriting the old file in place would
        // still succeed.
        readOnly = std::make_unique<ReadOnlyDirectory>(folder);
        if (!readOnly->active()) {
            QSKIP("this file system cannot make a directory read-only");
        }
    } else if (kind == u"directory gone") {
        QVERIFY(QDir(folder).removeRecursively());
    } else if (kind == u"parent is a file") {
        writeBytes(target, before);
        // The target is now folder/vexa.ini/vexa.ini, whose parent is an ordinary file.
        target += QStringLiteral("/vexa.ini");
    } else {
        QVERIFY(QDir().mkdir(target));
    }

    QVERIFY(
        !WritePrivateProfileString(SECTION, QStringLiteral("Top"), QStringLiteral("5"), target));
    readOnly.reset();
    if (kind == u"read-only directory" || kind == u"parent is a file") {
        QCOMPARE(readBytes(folder + QStringLiteral("/vexa.ini")), before);
        // Hidden entries are listed too, so a temporary file left behind by the failed write is
        // noticed.
        QCOMPARE(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                 QStringList{QStringLiteral("vexa.ini")});
    } else if (kind == u"directory gone") {
        // The writer must not create missing directories by itself.
        QVERIFY(!QFile::exists(folder));
    } else {
        QVERIFY(QFileInfo(target).isDir());
    }
}

// The rows damage a file in various ways, and -9 and "<default>" stand for keys that must not be
// found. The section comes last or is absent in each row, which the final check of brokenFile()
// needs.
void tst_ProfileFile::brokenFile_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("expectedTop");
    QTest::addColumn<QString>("expectedFont");

    QTest::newRow("binary garbage") << garbage(8192) << -9 << "<default>";
    // The line feed after the garbage ends its last line, so that the section line stands on its
    // own.
    QTest::newRow("garbage before the section") << garbage(8192) + "\n[Sorimun]\nTop=4\n"
                                                << 4 << "<default>";
    // The value is 1048576 bytes long. It must be cut to 254 characters, and the line after it
    // must still be found.
    QTest::newRow("overlong line")
        << "[Sorimun]\r\nKoreanFontName=" + QByteArray(1 << 20, 'x') + "\r\nTop=4\r\n"
        << 4 << QString(254, u'x');
    // FF is never valid, and C3 needs a continuation byte that z is not. Each becomes one U+FFFD,
    // and the z is kept.
    QTest::newRow("invalid UTF-8")
        << QByteArray("[Sorimun]\r\nKoreanFontName=a\xFF\xC3z\r\nTop=4\r\n") << 4
        << QStringLiteral("a\uFFFD\uFFFDz");
    // The explicit length of 20 covers the whole text including both NULs, at which the
    // constructor without a length would stop.
    QTest::newRow("NUL bytes") << QByteArray("[Sorimun]\0\r\nTop=4\0\r\n", 20) << 4 << "<default>";
    QTest::newRow("CR alone ends no line") << QByteArray("[Sorimun]\rTop=4\r") << -9 << "<default>";
    // Without its closing bracket the line opens no section, so Top belongs to none.
    QTest::newRow("section line without bracket")
        << QByteArray("[Sorimun\r\nTop=4\r\n") << -9 << "<default>";
}

void tst_ProfileFile::brokenFile() {
    QFETCH(QByteArray, content);
    QFETCH(int, expectedTop);
    QFETCH(QString, expectedFont);
    writeBytes(path(), content);

    QCOMPARE(GetPrivateProfileInt(SECTION, QStringLiteral("Top"), -9, path()), expectedTop);
    QCOMPARE(readString(path(), QStringLiteral("KoreanFontName")), expectedFont);

    QVERIFY(
        WritePrivateProfileString(SECTION, QStringLiteral("Left"), QStringLiteral("7"), path()));
    QCOMPARE(GetPrivateProfileInt(SECTION, QStringLiteral("Left"), -9, path()), 7);
    // The write may have added the section, and that must not make a stray Top line readable or
    // hide a valid one.
    QCOMPARE(GetPrivateProfileInt(SECTION, QStringLiteral("Top"), -9, path()), expectedTop);
    // The old bytes must remain as an untouched beginning of the file. A row with another section
    // after Sorimun would fail here, because Left would be inserted in front of it.
    QVERIFY(readBytes(path()).startsWith(content));
}

QTEST_GUILESS_MAIN(tst_ProfileFile)
#include "tst_profilefile.moc"
