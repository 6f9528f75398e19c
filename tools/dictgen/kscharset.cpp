#include "kscharset.h"

#include <iconv.h>

#include <stdexcept>
#include <string>

#include "utf8.h"

namespace vexa::dictgen {

namespace {

iconv_t handle(void* converter) {
    return static_cast<iconv_t>(converter);
}

}  // namespace

KsCharset::KsCharset() {
    iconv_t converter = iconv_open("EUC-KR", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error("the C library has no EUC-KR converter");
    }
    converter_ = converter;
}

KsCharset::~KsCharset() {
    iconv_close(handle(converter_));
}

bool KsCharset::contains(char32_t character) const {
    std::string in = toUtf8(std::u32string_view(&character, 1));
    char out[16];
    char* inPointer = in.data();
    std::size_t inLeft = in.size();
    char* outPointer = out;
    std::size_t outLeft = sizeof out;
    iconv(handle(converter_), nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    const std::size_t result =
        iconv(handle(converter_), &inPointer, &inLeft, &outPointer, &outLeft);
    return result != static_cast<std::size_t>(-1) && inLeft == 0;
}

}  // namespace vexa::dictgen
