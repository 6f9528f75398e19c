#include "failure.h"

#include <new>
#include <stdexcept>

namespace vexa {

int currentFailureCode() {
    try {
        throw;
    } catch (const Failure& failure) {
        return failure.code();
    } catch (const std::bad_alloc&) {
        return FAILURE_OUT_OF_MEMORY;
    } catch (const std::length_error&) {
        // A string that would outgrow its largest size: the text is too long to hold.
        return FAILURE_TEXT_TOO_LONG;
    } catch (...) {
        return FAILURE_INTERNAL;
    }
}

}  // namespace vexa
