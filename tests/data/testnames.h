#pragma once

#include <string>
#include <string_view>

namespace vexa::test {

// A test name made from a romanized key: letters and digits stay, "*" and "@" are spelled out.
inline std::string keyTestName(std::string_view key) {
    if (key.empty()) {
        return "Empty";
    }
    std::string name;
    for (char c : key) {
        if (c == '*') {
            name += "Star";
        } else if (c == '@') {
            name += "At";
        } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            name += c;
        } else {
            name += '_';
        }
    }
    return name;
}

}  // namespace vexa::test
