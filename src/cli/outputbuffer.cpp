#include "outputbuffer.h"

namespace vexa::cli {

bool OutputBuffer::flush() {
    if (!bytes_.empty() && !failed_) {
        failed_ = std::fwrite(bytes_.data(), 1, bytes_.size(), stream_) != bytes_.size();
    }
    bytes_.clear();
    if (!failed_) {
        failed_ = std::fflush(stream_) != 0;
    }
    return !failed_;
}

}  // namespace vexa::cli
