#pragma once

#include <functional>
#include <utility>

#include "core/GameContext.h"
#include "ui/TransitionAnimation.h"

namespace cw::screens {

// Plays the two-door transition and runs the action behind the closed doors.
inline void PlayScreenTransition(GameContext& context, std::function<void()> actionOnTransition) {
    context.Transition().StartTransition(std::move(actionOnTransition));
}

}  // namespace cw::screens
