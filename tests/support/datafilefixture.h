#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "fixturedictionary.h"
#include "utf8.h"

namespace vexa::test {

// A fresh directory under the system's temporary directory, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vexa-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary directory");
        }
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string string() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) {
        throw std::runtime_error("cannot write a fixture file");
    }
}

// The items of a full data file, one per line with CR LF: the given entries at their rows, every
// other item empty.
struct DataFileItems {
    std::vector<std::string> keys;
    std::vector<std::string> values;
};

inline DataFileItems dataFileItems(const std::vector<FixtureEntry>& entries) {
    DataFileItems items{std::vector<std::string>(engine::DICT_ITEM_COUNT),
                        std::vector<std::string>(engine::DICT_ITEM_COUNT)};
    for (const FixtureEntry& entry : entries) {
        const std::size_t index = fixtureItemIndex(entry.group, entry.row);
        items.keys.at(index) = toUtf8(entry.key);
        items.values.at(index) = toUtf8(entry.value);
    }
    return items;
}

inline std::string joinItems(const std::vector<std::string>& items) {
    std::string bytes;
    for (const std::string& item : items) {
        bytes += item + "\r\n";
    }
    return bytes;
}

// Writes hr.dat and kw.dat of the full 3,973-item shape into directory.
inline void writeDataFiles(const std::filesystem::path& directory, const DataFileItems& items) {
    writeFile(directory / "hr.dat", joinItems(items.keys));
    writeFile(directory / "kw.dat", joinItems(items.values));
}

inline void writeDataFiles(const std::filesystem::path& directory,
                           const std::vector<FixtureEntry>& entries) {
    writeDataFiles(directory, dataFileItems(entries));
}

}  // namespace vexa::test
