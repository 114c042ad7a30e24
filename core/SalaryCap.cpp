/*
 * Pairs a caller's increase with the cap configured at the call.
 */
#include "core/SalaryCap.h"

#include "core/ConfigManager.h"

namespace cw {

SalaryCap CurrentSalaryCap(float increase) {
    return SalaryCap{ConfigManager::Current().SalaryCap, increase};
}

}  // namespace cw
