#pragma once

#include <iosfwd>
#include <string>

namespace vexa::pipeline {

// Reads the items of a data file one after the other. Items are separated by a comma or a line
// end (CR LF, LF or CR); spaces before an item are skipped; an item in double quotation marks
// ends at its closing mark, may hold commas, and its marks are not part of it. The file is
// UTF-8, and a leading byte order mark is skipped.
class ItemReader {
public:
    explicit ItemReader(std::istream& in);

    // Reads the next item into item. False at the end of the file, when the stream fails, or
    // at a quoted item whose closing mark is missing on its line; item is then unchanged and
    // every later call is false too.
    bool next(std::u32string& item);

private:
    int peek();
    int get();
    bool atLineEnd(int c) const { return c == '\r' || c == '\n'; }
    // Takes a comma or one line end (CR LF counts as one) off the input, if one comes next.
    void takeSeparator();

    std::istream& in_;
    bool started_ = false;
    bool stopped_ = false;
    std::string pending_;  // bytes read ahead at the start, last byte first
};

}  // namespace vexa::pipeline
