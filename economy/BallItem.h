#pragma once

#include <cmath>
#include <string>

#include "economy/BallType.h"
#include "engine/Event.h"

namespace cw {

// A position in the ball game's world units. The row moves along x; y and z stay 0.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend bool operator==(Vector3, Vector3) = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

// One prize ball: a template of the ball game (rarity, weight, picture) or a ball placed in the
// row, which is a copy of a template that moves. Positions are relative to the row's parent,
// which the ball system moves as a whole.
class BallItem {
public:
    // The speed a ball starts from; at or below it a ball does not move.
    static constexpr float kRestingSpeed = 0.05f;
    // Below this a slowing ball counts as stopped.
    static constexpr float kStoppedSpeed = 0.051f;
    static constexpr float kAcceleration = 1.035f;

    static inline engine::Event<BallItem&, const Vector3&> OnBallStopped;
    static inline engine::Event<BallItem&> OnBallHitBounds;

    BallItem() = default;
    BallItem(BallType ballType, float oddsOnAppearing, std::string ballImage)
        : _ballType(ballType),
          _oddsOnAppearing(oddsOnAppearing),
          _ballImage(std::move(ballImage)) {}

    BallType GetBallType() const { return _ballType; }
    float GetOdds() const { return _oddsOnAppearing; }
    float GetXPosition() const { return _position.x; }
    const Vector3& GetPosition() const { return _position; }
    // The asset path of the ball's picture.
    const std::string& GetBallImage() const { return _ballImage; }
    float GetSpeed() const { return _ballSpeed; }
    float GetTopSpeed() const { return _originalSpeed; }
    float GetLeftBoundX() const { return _leftBoundX; }
    bool IsSpinning() const { return _spinning; }
    bool IsStopping() const { return _stopping; }

    // Both set the top speed and restart the current speed at the resting speed.
    void SetProperties(float speed, float leftBoundX);
    void SetSpeed(float speed);
    void StartSpin() { _spinning = true; }
    void StopSpin() { _stopping = true; }
    void MoveInstantlyToNewPosition(const Vector3& newPosition) { _position = newPosition; }

    // The three steps of a frame. The ball system runs each step for the whole row before the
    // next, so that a wrapped ball is placed behind a last ball that has already moved.
    void Move(float deltaSeconds);
    // Raises OnBallStopped when the ball comes to rest in this frame.
    void SlowDown(float deltaSeconds);
    // Raises OnBallHitBounds when the ball is at or left of its left bound.
    void CheckBounds();

private:
    BallType _ballType = BallType::Silver;
    float _oddsOnAppearing = 0.0f;
    float _leftBoundX = 0.0f;
    float _ballSpeed = kRestingSpeed;
    float _originalSpeed = 0.0f;
    bool _spinning = false;
    bool _stopping = false;
    std::string _ballImage;
    Vector3 _position;
};

}  // namespace cw
