#pragma once

#include <functional>
#include <utility>

#include "ui/TransitionAnimation.h"

namespace cw::screens {

// Plays the two-door transition and runs the action behind the closed doors; without a
// transition in the scene the action runs at once.
inline void PlayScreenTransition(std::function<void()> actionOnTransition) {
    if (TransitionAnimation::Instance == nullptr) {
        actionOnTransition();
        return;
    }
    TransitionAnimation::Instance->StartTransition(std::move(actionOnTransition));
}

}  // namespace cw::screens
