#pragma once

#include <string>
#include <string_view>

namespace vexa::cli {

// Appends text to out as a JSON string in double quotation marks, UTF-8 encoded. Only '"', '\',
// and the characters below U+0020 are escaped (\b \f \n \r \t, the others as \u00xx in lower-case
// hex); every other character is written as itself.
void appendJsonString(std::string& out, std::u32string_view text);

}  // namespace vexa::cli
