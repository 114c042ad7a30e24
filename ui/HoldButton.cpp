/*
 * Announces changes of a button's pressed state and repeats a step while a hold lasts. Start takes
 * the first step and launches Follow, which feeds frame times to Advance until the token that Stop
 * releases has expired.
 */
#include "ui/HoldButton.h"

#include <utility>

#include "engine/Scene.h"

namespace cw::ui {

void HoldButton::SetPressed(bool pressed) {
    if (pressed == _pressed) {
        return;
    }
    _pressed = pressed;
    OnHoldStatusChanged.Raise(_isHigherButton, _pressed);
}

void HoldRepeat::Start(engine::Scene* scene, std::function<bool()> step) {
    // Releasing the old token first ends an earlier Follow at its next frame, so two routines
    // never advance one hold.
    Stop();
    _repeats = 0;
    _untilNext = kFirstRepeatSeconds;
    if (!step() || scene == nullptr) {
        return;
    }
    _step = std::move(step);
    _followToken = std::make_shared<int>(0);
    scene->StartRoutine(Follow(_followToken, scene));
}

void HoldRepeat::Stop() {
    _step = nullptr;
    _followToken.reset();
}

float HoldRepeat::Gap() const {
    return _repeats < kRepeatsBeforeFast ? kRepeatSeconds : kFastRepeatSeconds;
}

void HoldRepeat::Advance(float seconds) {
    _untilNext -= seconds;
    while (_step != nullptr && _untilNext <= 0.0f) {
        ++_repeats;
        // Adding the gap keeps the overshoot: 0.5 seconds after the start leave -0.1, one step is
        // taken and 0.05 remain.
        _untilNext += Gap();
        // The step may end the hold itself (a screen that closes under the finger).
        const std::function<bool()> step = _step;
        if (!step()) {
            Stop();
        }
    }
}

engine::Routine HoldRepeat::Follow(std::weak_ptr<int> following, engine::Scene* scene) {
    while (true) {
        co_await engine::NextFrame{};
        if (following.expired()) {
            co_return;
        }
        Advance(scene->DeltaTime());
    }
}

}  // namespace cw::ui
