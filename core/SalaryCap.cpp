#include "core/SalaryCap.h"

#include "core/ConfigManager.h"
#include "core/GameManager.h"

namespace cw {

SalaryCap CurrentSalaryCap() {
    // The systems' own tests run them in scenes without a game state: no increase bought.
    const float increase =
        GameManager::Instance != nullptr ? GameManager::Instance->GetSalaryCapIncrease() : 0.0f;
    return SalaryCap{ConfigManager::Current().SalaryCap, increase};
}

}  // namespace cw
