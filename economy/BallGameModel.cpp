#include "economy/BallGameModel.h"

#include "core/GameContext.h"

namespace cw {

BallGameModel::BallGameModel(GameContext& context) : _context(context) {}

// The scene may be gone already (the host ends it before its widgets), so the model never
// reaches back into it here; its routine ends by itself once the token has expired.
BallGameModel::~BallGameModel() = default;

void BallGameModel::Show() {
    BallSystem& balls = _context.Balls();
    balls.SetStartingState();
    if (_pulse.IsPulsing()) {
        _pulse.TogglePulse();
    }
    if (!_following) {
        _following = std::make_shared<int>(0);
        if (engine::Scene* scene = balls.GetScene()) {
            scene->StartRoutine(FollowFrames(scene, _following));
        }
    }
    OnChanged.Raise();
}

void BallGameModel::Hide() {
    _following.reset();
}

engine::Routine BallGameModel::FollowFrames(engine::Scene* scene, std::weak_ptr<int> following) {
    for (;;) {
        co_await engine::NextFrame{};
        if (following.expired()) {
            co_return;
        }
        Frame(scene->DeltaTime());
    }
}

void BallGameModel::Frame(float deltaSeconds) {
    // The ball system switches the mark's pulse; the mark fades with the frame time here.
    if (_pulse.IsPulsing() != _context.Balls().IsCrosshairPulsing()) {
        _pulse.TogglePulse();
    }
    _pulse.Update(deltaSeconds);
    OnChanged.Raise();
}

std::vector<BallDrawing> BallGameModel::GetBalls() const {
    const BallSystem& balls = _context.Balls();
    std::vector<BallDrawing> drawings;
    for (const BallItemPtr& ball : balls.GetSpawnedBalls()) {
        drawings.push_back(
            {ball->GetBallImage(), ball->GetBallType(), balls.GetBallWorldPosition(*ball).x,
             balls.GetState() == BallGameState::Picked && ball == balls.GetClosestBall()});
    }
    return drawings;
}

float BallGameModel::GetDistanceBetweenBalls() const {
    return _context.Balls().GetDistanceBetweenBalls();
}

bool BallGameModel::IsStartShown() const {
    return _context.Balls().IsStartButtonShown();
}

bool BallGameModel::IsStopShown() const {
    return _context.Balls().IsStopButtonShown();
}

bool BallGameModel::IsCentreMarkShown() const {
    return _context.Balls().IsCrosshairShown();
}

BallGameState BallGameModel::GetState() const {
    return _context.Balls().GetState();
}

void BallGameModel::PressStart() {
    _context.Balls().StartSpinning();
    OnChanged.Raise();
}

void BallGameModel::PressStop() {
    _context.Balls().StopBalls();
    OnChanged.Raise();
}

}  // namespace cw
