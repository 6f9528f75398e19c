#pragma once

#include <vector>

#include "programend.h"

namespace vexa::test {

// Remembers each request to end the program instead of ending it.
class RecordingProgramEnd : public platform::ProgramEnd {
public:
    void endProgram(int exitCode) override { exitCodes.push_back(exitCode); }
    std::vector<int> exitCodes;
};

}  // namespace vexa::test
