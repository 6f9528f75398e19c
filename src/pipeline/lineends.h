#pragma once

#include <string>
#include <string_view>

namespace vexa::pipeline {

// Text from the clipboard or standard input ends its lines with LF alone on Linux; the page is
// cut at CR LF. Returns text in which every LF that does not follow a CR has become CR LF; a
// lone CR stays as it is.
std::u32string withCrLfLineEnds(std::u32string_view text);

}  // namespace vexa::pipeline
