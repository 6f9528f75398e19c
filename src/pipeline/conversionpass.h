#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vexa::engine {
class Converter;
}

namespace vexa::pipeline {

class PassHost;

// A line of the page holds at most this many characters; longer text continues on the next.
inline constexpr std::size_t MAX_LINE_CHARS = 127;

// The conversion pass and the page it walks. The viewer owns one for the whole run (its
// shared values live here); the command-line converter owns one per run.
class ConversionPass {
public:
    ConversionPass(engine::Converter& converter, PassHost& host);

    // --- Shared values --------------------------------------------------------------------
    std::vector<std::u32string> PageLines;  // the page, lines 0 to LastLine
    int LastLine = -1;                      // -1 while there is no page
    int CurrentLine = 0;                    // the line being converted
    int LinesPerView = 0;                   // whole lines per view height, set by a screen pass
    std::int16_t ViewLineCounter = 0;       // lines converted modulo LinesPerView + 1; never reset
    int EnglishOption = -1;                 // -1: text in square brackets stays as written; 0: off
    bool Busy = false;                      // a conversion or print pass is running
    bool PrintFlag = false;                 // a print is being asked for or run

    // --- Operations -----------------------------------------------------------------------

    // Cuts text at every CR LF into PageLines of at most MAX_LINE_CHARS characters; sets
    // LastLine. Raises failure 14 when the text is longer than a page may hold.
    void CutPageLines(const std::u32string& text);

    // Empties PageLines; LastLine becomes -1.
    void ErasePageLines();

    // Converts PageLines to the screen or, while PrintFlag is on, to the printer. Sets Busy for
    // its duration; reports its own failures through the host.
    void ConvertPass();

private:
    engine::Converter& converter_;
    PassHost& host_;
};

}  // namespace vexa::pipeline
