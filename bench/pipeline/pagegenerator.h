#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vexa::bench {

// Romanized words of the generated page; most of them are whole-word keys of the dictionary.
const std::vector<std::u32string>& pageWords();

// A page of lineCount lines of about 80 characters mixing Japanese, romanized Korean, bracketed
// English and direct Korean text, joined with CR LF; the same page for the same arguments.
std::u32string generatePage(std::size_t lineCount, unsigned seed = 20240601);

}  // namespace vexa::bench
