#pragma once

namespace vexa::dictgen {

// Tells which modern syllables belong to KS X 1001, the 2,350 syllables of everyday Korean
// text, by asking the C library's EUC-KR converter. Throws std::runtime_error when the
// converter is not available.
class KsCharset {
public:
    KsCharset();
    ~KsCharset();
    KsCharset(const KsCharset&) = delete;
    KsCharset& operator=(const KsCharset&) = delete;

    bool contains(char32_t character) const;

private:
    void* converter_ = nullptr;
};

}  // namespace vexa::dictgen
