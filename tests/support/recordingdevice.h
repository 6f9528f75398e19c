#pragma once

#include <string>
#include <vector>

#include "textdevice.h"

namespace vexa::test {

// A text device that remembers every run and line end, for tests of what the pass draws.
class RecordingDevice : public engine::TextDevice {
public:
    struct Run {
        int line;
        engine::RunFont font;
        std::u32string text;
        bool operator==(const Run&) const = default;
    };

    void drawRun(const std::u32string& text, engine::RunFont font) override {
        runs.push_back({line, font, text});
    }
    void endLine() override { ++line; }

    int line = 0;  // the output line the next run goes to
    std::vector<Run> runs;
};

}  // namespace vexa::test
