#include "datafiles.h"

#include <filesystem>
#include <fstream>

#include "converter.h"
#include "itemreader.h"
#include "messagesink.h"

namespace vexa::pipeline {

namespace {

bool fileExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::u32string missingFilesMessage() {
    std::u32string text = U"必要なデータ・ファイル(hr.dat,kw.dat)がありません。";
    text += U"データ・ファイルを vexa.exe と同じディレクトリ／フォルダに入れて下さい。";
    text += LINE_BREAK;
    text += LINE_BREAK;
    text += U"プログラムを終了します。";
    return text;
}

// Fills the groups row by row, one item of each file in turn, until both files have given all
// their items or one of them ends.
void readEntries(engine::Converter& converter, ItemReader& keys, ItemReader& values) {
    for (auto& rows : converter.DictGroup) {
        for (std::size_t row = 1; row < rows.size(); ++row) {
            if (!keys.next(rows[row].key)) {
                return;
            }
            if (!values.next(rows[row].value)) {
                return;
            }
        }
    }
}

}  // namespace

bool LoadDataFiles(engine::Converter& converter, const std::string& directory,
                   MessageSink& messages) {
    const std::filesystem::path folder(directory);
    const std::filesystem::path keyFile = folder / "hr.dat";
    const std::filesystem::path valueFile = folder / "kw.dat";
    if (!fileExists(keyFile) || !fileExists(valueFile)) {
        messages.showMessage(missingFilesMessage(), MESSAGE_CRITICAL, U"エラー");
        return false;
    }

    converter.clearDictionary();
    std::ifstream keyStream(keyFile, std::ios::binary);
    std::ifstream valueStream(valueFile, std::ios::binary);
    ItemReader keys(keyStream);
    ItemReader values(valueStream);
    // A file that cannot be opened reads as an empty one: the reading stops at once.
    readEntries(converter, keys, values);
    converter.indexDictionary();
    return true;
}

}  // namespace vexa::pipeline
