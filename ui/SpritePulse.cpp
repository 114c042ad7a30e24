#include "ui/SpritePulse.h"

#include <cmath>

namespace cw::ui {

namespace {

// Ease in and out, so the mark lingers at its faintest and brightest.
float Ease(float t) {
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void SpritePulse::TogglePulse() {
    _isPulsing = !_isPulsing;
    _elapsedSeconds = 0.0f;
}

void SpritePulse::Update(float deltaSeconds) {
    if (!_isPulsing || deltaSeconds <= 0.0f) {
        return;
    }
    // Kept within one full period so that the float never loses its fraction in a long show.
    _elapsedSeconds = std::fmod(_elapsedSeconds + deltaSeconds, 2.0f * kHalfPeriodSeconds);
}

float SpritePulse::GetAlpha() const {
    if (!_isPulsing) {
        return 0.0f;
    }
    const float phase = _elapsedSeconds / kHalfPeriodSeconds;
    const float t = phase <= 1.0f ? phase : 2.0f - phase;
    return kPeakAlpha * Ease(t);
}

}  // namespace cw::ui
