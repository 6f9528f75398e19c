#pragma once

#include <exception>

namespace vexa {

// A failure is an exception that carries the numeric code the user sees in the error report.
// The codes that the program answers with messages of their own keep their historic numbers;
// every other kind of failure has a stable code of its own, listed here and nowhere else.
enum FailureCode : int {
    FAILURE_OUT_OF_MEMORY = 7,      // an allocation failed
    FAILURE_DIVISION_BY_ZERO = 11,  // a geometry rule divided by a zero line height
    FAILURE_TEXT_TOO_LONG = 14,  // the text is longer than a page may hold: "文章が長すぎます。"
    FAILURE_FILE_NOT_FOUND = 53,  // a file the operation needs does not exist
    FAILURE_DEVICE_IO = 57,       // reading or writing a device or file failed
    FAILURE_INTERNAL = 51,        // an internal inconsistency (a broken invariant)
    FAILURE_INVALID_PROPERTY_VALUE =
        380,                // a font name that is not installed, a value out of range
    FAILURE_PRINTER = 482,  // the printer refused to start, print or end a document
};

class Failure : public std::exception {
public:
    explicit Failure(int code) : code_(code) {}
    int code() const noexcept { return code_; }
    const char* what() const noexcept override { return "vexa::Failure"; }

private:
    int code_;
};

// The code of the failure being handled; call it only inside a catch block. A Failure gives its
// own code, running out of memory FAILURE_OUT_OF_MEMORY, a string grown past its largest size
// FAILURE_TEXT_TOO_LONG, anything else FAILURE_INTERNAL.
int currentFailureCode();

}  // namespace vexa
