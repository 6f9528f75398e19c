#pragma once

#include <QString>
#include <string_view>

namespace vexa::platform {

// The core's text as a QString: one character becomes one UTF-16 unit, or a surrogate pair
// outside the Basic Multilingual Plane. A value that is not a Unicode scalar value becomes
// U+FFFD.
QString toQString(std::u32string_view text);

}  // namespace vexa::platform
