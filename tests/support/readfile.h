#pragma once

// A whole file as bytes, for the tests of the core and of vexa-convert.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vexa::test {

// The bytes of the file at path, empty when it cannot be read.
inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace vexa::test
