#include "programend.h"

#include <cstdio>
#include <cstdlib>

namespace vexa::platform {

void ImmediateProgramEnd::endProgram(int exitCode) {
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

}  // namespace vexa::platform
