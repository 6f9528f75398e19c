// libFuzzer target: the data-file reader against a reference reading of the item syntax,
// written over the whole byte string at once. The first byte chooses how many bytes the stream
// hands over at a time, so that items cross the stream's buffer boundaries. Any difference, an
// item over the bound, or a reported read error aborts.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <istream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "itemreader.h"
#include "utf8.h"

namespace {

using vexa::pipeline::MAX_ITEM_CHARS;

std::vector<std::u32string> referenceItems(std::string_view bytes) {
    std::vector<std::u32string> items;
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    std::size_t i = 0;
    for (;;) {
        while (i < bytes.size() && bytes[i] == ' ') {
            ++i;
        }
        if (i == bytes.size()) {
            return items;
        }
        std::string_view item;
        if (bytes[i] == '"') {
            const std::size_t close = bytes.find_first_of("\"\r\n", i + 1);
            if (close == std::string_view::npos || bytes[close] != '"') {
                return items;  // the closing mark is missing on its line: the reading stops
            }
            item = bytes.substr(i + 1, close - i - 1);
            i = std::min(bytes.find_first_of(",\r\n", close + 1), bytes.size());
        } else {
            const std::size_t end = std::min(bytes.find_first_of(",\r\n", i), bytes.size());
            item = bytes.substr(i, end - i);
            i = end;
        }
        if (i < bytes.size()) {
            const bool crlf = bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
            i += crlf ? 2 : 1;
        }
        std::u32string text = vexa::fromUtf8(item);
        if (text.size() > MAX_ITEM_CHARS) {
            text.resize(MAX_ITEM_CHARS);
        }
        items.push_back(std::move(text));
    }
}

// Hands its bytes over a few at a time.
class ChunkedBuffer : public std::streambuf {
public:
    ChunkedBuffer(std::string_view bytes, std::size_t chunk) : bytes_(bytes), chunk_(chunk) {}

protected:
    int_type underflow() override {
        if (next_ >= bytes_.size()) {
            return traits_type::eof();
        }
        char* begin = const_cast<char*>(bytes_.data()) + next_;
        const std::size_t count = std::min(chunk_, bytes_.size() - next_);
        next_ += count;
        setg(begin, begin, begin + count);
        return traits_type::to_int_type(*begin);
    }

private:
    std::string_view bytes_;
    std::size_t chunk_;
    std::size_t next_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t chunk = 1 + data[0] % 16;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    ChunkedBuffer buffer(bytes, chunk);
    std::istream in(&buffer);
    vexa::pipeline::ItemReader reader(in);
    std::vector<std::u32string> items;
    std::u32string item;
    while (reader.next(item)) {
        if (item.size() > MAX_ITEM_CHARS) {
            std::abort();
        }
        items.push_back(item);
    }
    const std::u32string last = item;
    if (reader.failed() || reader.next(item) || item != last) {
        std::abort();
    }
    if (items != referenceItems(bytes)) {
        std::abort();
    }
    return 0;
}
