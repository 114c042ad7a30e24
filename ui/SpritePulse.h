#pragma once

namespace cw::ui {

// A picture that fades in and out while it pulses: its alpha runs from 0 to kPeakAlpha and back
// again over kHalfPeriodSeconds each way, endlessly; switched off, it is transparent at once.
// The owner steps it with the frame time and draws the picture with GetAlpha().
class SpritePulse {
public:
    static constexpr float kPeakAlpha = 0.5f;
    static constexpr float kHalfPeriodSeconds = 0.6f;

    void TogglePulse();
    bool IsPulsing() const { return _isPulsing; }
    void Update(float deltaSeconds);
    float GetAlpha() const;

private:
    bool _isPulsing = false;
    float _elapsedSeconds = 0.0f;
};

}  // namespace cw::ui
