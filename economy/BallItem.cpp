#include "economy/BallItem.h"

#include <algorithm>

namespace cw {

void BallItem::SetProperties(float speed, float leftBoundX) {
    _leftBoundX = leftBoundX;
    SetSpeed(speed);
}

void BallItem::SetSpeed(float speed) {
    _originalSpeed = speed;
    _ballSpeed = kRestingSpeed;
}

void BallItem::Move(float deltaSeconds) {
    if (!_spinning) {
        return;
    }
    if (_ballSpeed <= _originalSpeed && !_stopping) {
        _ballSpeed *= kAcceleration;
    }
    if (_ballSpeed > kRestingSpeed) {
        _position = {_position.x - _ballSpeed * deltaSeconds, 0.0f, 0.0f};
    }
}

// A fast ball loses half a unit of speed per second and a crawling one a full unit, so the row
// coasts for a while and then settles quickly.
void BallItem::SlowDown(float deltaSeconds) {
    if (!_stopping) {
        return;
    }
    const float ratio =
        _originalSpeed > 0.0f ? std::min(std::max(_ballSpeed / _originalSpeed, 0.0f), 1.0f) : 0.0f;
    _ballSpeed -= deltaSeconds * (1.0f - 0.5f * ratio);
    if (_ballSpeed <= kStoppedSpeed) {
        _ballSpeed = 0.0f;
        _spinning = false;
        _stopping = false;
        OnBallStopped.Raise(*this, _position);
    }
}

void BallItem::CheckBounds() {
    if (_position.x <= _leftBoundX) {
        OnBallHitBounds.Raise(*this);
    }
}

}  // namespace cw
