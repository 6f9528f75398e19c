#include "datafiles.h"

#include <filesystem>
#include <fstream>

#include "converter.h"
#include "itemreader.h"
#include "messagesink.h"
#include "pipelinemessages.h"

namespace vexa::pipeline {

namespace {

bool fileExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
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
        messages.showMessage(missingDataFilesMessage(), MESSAGE_CRITICAL,
                             std::u32string(ERROR_TITLE));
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
