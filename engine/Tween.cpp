/*
 * Turns accumulated time into an eased value. Step adds the frame time, stays silent during the
 * delay, then hands the result of Value, shaped by ApplyEase, to onUpdate until the duration is
 * used up.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Math.h"

namespace cw::engine {

float ApplyEase(Ease ease, float t) {
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::InOutSine:
            return -(std::cos(std::numbers::pi_v<float> * t) - 1.0f) / 2.0f;
        case Ease::OutBack: {
            // The curve passes its target and comes back: t = 0.5 gives about 1.088 and t = 1
            // gives 1.
            const float c1 = 1.70158f;
            const float c3 = c1 + 1.0f;
            return 1.0f + c3 * std::pow(t - 1.0f, 3.0f) + c1 * std::pow(t - 1.0f, 2.0f);
        }
    }
    return t;
}

float Tween::Value() const {
    const float active = std::max(0.0f, _elapsed - delaySeconds);
    // A zero or negative duration counts as complete, which also avoids dividing by zero.
    const float t = durationSeconds <= 0.0f ? 1.0f : active / durationSeconds;
    return from + (to - from) * ApplyEase(ease, t);
}

bool Tween::Step(float dt) {
    if (_finished) {
        return true;
    }
    _elapsed += dt;
    if (_elapsed < delaySeconds) {
        return false;
    }
    const bool done = _elapsed - delaySeconds >= durationSeconds;
    if (onUpdate) {
        // The last call passes the exact end value, free of rounding. With delay 1, duration 2 and
        // a linear move from 0 to 10, elapsed 2 gives 5 and elapsed 3 gives 10.
        onUpdate(done ? to : Value());
    }
    if (done) {
        // Marked before the callback, so a Step made from inside it returns without a second
        // onComplete.
        _finished = true;
        if (onComplete) {
            onComplete();
        }
    }
    return done;
}

}  // namespace cw::engine
