#pragma once

#include <functional>

namespace cw::engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InOutSine,
    OutBack
};

float ApplyEase(Ease ease, float t);

// Moves a value from `from` to `to` over `durationSeconds` after `delaySeconds`, calling
// onUpdate with each new value and onComplete once at the end. The scene ticks it.
struct Tween {
    float from = 0.0f;
    float to = 1.0f;
    float durationSeconds = 1.0f;
    float delaySeconds = 0.0f;
    Ease ease = Ease::Linear;
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;

    // Advances by dt; returns true once finished (onComplete already called).
    bool Step(float dt);
    float Value() const;

private:
    float _elapsed = 0.0f;
    bool _finished = false;
};

}  // namespace cw::engine
