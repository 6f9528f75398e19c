#pragma once

namespace vexa::platform {

// Ends the program at once: no settings are written, no window event runs afterwards. Tests
// install one that only records the request and returns.
class ProgramEnd {
public:
    virtual ~ProgramEnd() = default;
    virtual void endProgram(int exitCode) = 0;
};

// Ends the process on the spot, without unwinding or running the event loop again.
class ImmediateProgramEnd : public ProgramEnd {
public:
    void endProgram(int exitCode) override;
};

}  // namespace vexa::platform
