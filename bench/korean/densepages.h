#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vexa::bench {

// The same Korean sentences typed two ways: for vexa-convert in the dictionary's canonical
// spelling, with a hyphen wherever the cut would otherwise go wrong (the careful spelling),
// and in Revised Romanization for a romaja keyboard. Lines end with LF.
struct DensePages {
    std::string canonical;
    std::string revised;
};

// Sentences made of the Hangul words of texts (UTF-8, in their order; every other character is
// dropped): lines of 10 to 120 characters of canonical spelling, words parted by spaces and a
// line ending with a full stop, repeated from the start until the canonical page holds at least
// minimumBytes. dataDir holds hr.dat, kw.dat and romanization.txt. Throws std::runtime_error
// when the data cannot be read or the texts hold no Hangul word.
DensePages makeDensePages(const std::string& dataDir, const std::vector<std::string>& texts,
                          std::size_t minimumBytes);

}  // namespace vexa::bench
