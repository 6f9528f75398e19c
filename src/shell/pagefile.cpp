#include "pagefile.h"

#include <QFile>
#include <QFileInfo>
#include <string_view>

#include "conversionpass.h"
#include "utf8.h"

namespace vexa::shell {

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
// A character takes at most four bytes of UTF-8, so a longer file holds more characters than a
// page may, however it is written.
constexpr qint64 MAX_PAGE_FILE_BYTES =
    4 * static_cast<qint64>(pipeline::MAX_PAGE_CHARS) + static_cast<qint64>(BYTE_ORDER_MARK.size());

}  // namespace

PageFile readPageFile(const QString& path) {
    PageFile page;
    const QFileInfo info(path);
    if (!info.exists()) {
        page.status = PageFile::Status::NotFound;
        return page;
    }
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        page.status = PageFile::Status::Unreadable;
        return page;
    }
    // A regular file tells its size; a pipe or device is read and counted as it comes.
    if (file.size() > MAX_PAGE_FILE_BYTES) {
        page.status = PageFile::Status::TooLong;
        return page;
    }
    QByteArray bytes;
    constexpr qint64 BLOCK_BYTES = 1 << 16;
    while (!file.atEnd()) {
        const QByteArray block = file.read(BLOCK_BYTES);
        if (block.isEmpty() && file.error() != QFileDevice::NoError) {
            page.status = PageFile::Status::Unreadable;
            return page;
        }
        if (block.isEmpty()) {
            break;
        }
        if (bytes.size() + block.size() > MAX_PAGE_FILE_BYTES) {
            page.status = PageFile::Status::TooLong;
            return page;
        }
        bytes += block;
    }
    if (file.error() != QFileDevice::NoError) {
        page.status = PageFile::Status::Unreadable;
        return page;
    }
    std::string_view input(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (input.find('\0') != std::string_view::npos) {
        page.status = PageFile::Status::NotText;
        return page;
    }
    if (input.starts_with(BYTE_ORDER_MARK)) {
        input.remove_prefix(BYTE_ORDER_MARK.size());
    }
    page.text = fromUtf8(input);
    // Well-formed UTF-8 reads back as written; a replaced byte does not, while a U+FFFD that
    // the file itself holds does.
    page.bytesReplaced = toUtf8(page.text) != input;
    return page;
}

}  // namespace vexa::shell
