/*
 * Takes a set data directory as the sign of being online.
 */
#include "services/ReachabilityService.h"

#include "services/DataDirectory.h"

namespace cw {

bool EmbeddedReachabilityService::IsOnline() const {
    return DataDirectory::IsSet();
}

}  // namespace cw
