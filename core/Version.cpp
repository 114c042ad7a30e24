#include "core/Version.h"

#ifndef COURTWISE_VERSION
#error "The build passes the project's version as COURTWISE_VERSION"
#endif

namespace cw {

// Shown by both executables and on the start-up screen, so a report names the build it came from.
const char* GameVersion() {
    return COURTWISE_VERSION;
}

}  // namespace cw
