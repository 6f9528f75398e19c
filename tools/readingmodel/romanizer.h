#pragma once

#include <cstdint>
#include <string>

namespace vexa::dictgen {
class AccuracyCheck;
}

namespace vexa::readingmodel {

// The ways the accuracy of the reading guess is measured: a Korean word written by a careful
// writer (the letter tables' spellings, with the hyphens the fixed cut needs), letter by letter
// without hyphens, as it is heard (the standard pronunciation), in the official romanization
// letter by letter, and as heard with the slips of real writers.
enum class Style { Careful, Plain, ByEar, Official, Noisy };

const char* styleName(Style style);

// Writes words of precomposed Hangul syllables in Latin letters.
class Romanizer {
public:
    // careful converts with the dictionary to place the careful writer's hyphens.
    explicit Romanizer(dictgen::AccuracyCheck& careful) : careful_(careful) {}

    std::string romanize(const std::u32string& word, Style style);

private:
    std::string byEar(const std::u32string& word) const;
    std::string official(const std::u32string& word) const;
    std::string withSlips(const std::string& heard);
    bool chance(unsigned percent);

    dictgen::AccuracyCheck& careful_;
    std::uint64_t random_ = 0x9E3779B97F4A7C15ULL;  // the slips are the same on every run
};

}  // namespace vexa::readingmodel
