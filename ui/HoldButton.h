#pragma once

#include <functional>
#include <memory>

#include "engine/Event.h"
#include "engine/Routine.h"

namespace cw::engine {
class Scene;
}

namespace cw::ui {

// The lower or higher button of a stepper, as the game knows it: whether it is pressed. Every
// press and release is announced on OnHoldStatusChanged; the screens draw it as a button
// (screens::HoldPushButton) and step their value with a HoldRepeat while it is held.
class HoldButton {
public:
    // (isHigherButton, pressed)
    static inline engine::Event<bool, bool> OnHoldStatusChanged;

    explicit HoldButton(bool isHigherButton) : _isHigherButton(isHigherButton) {}

    // A second press without a release, or a release without a press, announces nothing.
    void SetPressed(bool pressed);
    bool IsPressed() const { return _pressed; }
    bool IsHigherButton() const { return _isHigherButton; }

private:
    bool _isHigherButton;
    bool _pressed = false;
};

// Steps a value while its button is held: once at the press, then, after a pause that tells a
// tap from a hold, again and again on the scene's frames, faster the longer it is held.
class HoldRepeat {
public:
    static constexpr float kFirstRepeatSeconds = 0.4f;
    static constexpr float kRepeatSeconds = 0.15f;
    static constexpr float kFastRepeatSeconds = 0.05f;
    // After this many repeats the steps come at the fast pace.
    static constexpr int kRepeatsBeforeFast = 8;

    HoldRepeat() = default;
    HoldRepeat(const HoldRepeat&) = delete;
    HoldRepeat& operator=(const HoldRepeat&) = delete;

    // Steps once, and goes on stepping on `scene`'s frames until Stop (no scene: the one step).
    // A step answers whether holding on makes sense: false (a value at its end) ends the hold.
    void Start(engine::Scene* scene, std::function<bool()> step);
    void Stop();
    bool IsHeld() const { return _step != nullptr; }
    // The hold lasts `seconds` longer: every step that falls due in them is taken.
    void Advance(float seconds);

private:
    // Ends by itself at the first frame after the hold ends or its owner goes: the owner never
    // reaches into a scene that may already be gone.
    engine::Routine Follow(std::weak_ptr<int> following, engine::Scene* scene);
    float Gap() const;

    std::function<bool()> _step;
    std::shared_ptr<int> _followToken;
    float _untilNext = 0.0f;
    int _repeats = 0;
};

}  // namespace cw::ui
