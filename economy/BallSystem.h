#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/BallItem.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace cw {

class GameContext;

using BallItemPtr = std::shared_ptr<BallItem>;

// The authored values of the prize ball game: the ball templates in draw order and the row's
// size, spacing, first position and top speed, and the length of the glide to the winner.
struct BallGameSettings {
    static constexpr const char* kResourcePath = "Config/ballgame";

    std::vector<BallItem> ballItems;
    int ballsToSpawn = 0;
    float distanceBetweenBalls = 0.0f;
    Vector3 firstBallPosition;
    float ballSpeed = 0.0f;
    float timeToMoveToWinningBall = 0.0f;

    // Reads the settings asset at a resource path. On failure `out` is unchanged and `error`
    // names the file, the line and the problem.
    static bool Load(const std::string& resourcePath, BallGameSettings& out, std::string& error);
    // The same from a text in hand; `sourceName` names it in error messages.
    static bool LoadFromText(std::string_view text, const std::string& sourceName,
                             BallGameSettings& out, std::string& error);
};

// Where a spin stands. Prepared: the start control is shown. Spinning: the row runs (the stop
// control appears after a delay). Stopping: the row slows down. Gliding: the row rests and
// slides the winner onto the centre mark. Picked: OnBallPicked has been raised.
enum class BallGameState { NotPrepared, Prepared, Spinning, Stopping, Gliding, Picked };

// The prize ball game: a row of balls runs right to left past the centre mark at x = 0, slows
// down when stopped, and the ball resting nearest the mark wins. The screen draws the balls at
// GetBallWorldPosition and forwards its two controls to StartSpinning and StopBalls.
class BallSystem final : public engine::SingletonComponent<BallSystem> {
public:
    static constexpr float kStopButtonDelaySeconds = 2.0f;
    static constexpr float kGoalTolerance = 0.05f;
    static constexpr float kLeftBoundShare = 0.1f;

    // Raised once per spin with the winning ball.
    static inline engine::Event<const BallItemPtr&> OnBallPicked;

    // Without settings, reads the settings asset when the system is created.
    explicit BallSystem(GameContext& context,
                        std::optional<BallGameSettings> settings = std::nullopt);

    void Awake() override;
    void Update(float deltaSeconds) override;
    // Plays by these settings from the next spin on instead of those read from the asset.
    void UseSettings(BallGameSettings settings);

    void SetStartingState();
    void StartSpinning();
    void EnableStopButton();
    void StopBalls();
    void CheckPickedBall(BallItem& ball, const Vector3& ballPosition);
    void MoveBallToBack(BallItem& ballItem);
    void SpawnBalls();
    // A template drawn by weight; nullptr when there is none to draw.
    const BallItem* DecideBallToSpawn() const;

    // What the screen draws.
    BallGameState GetState() const { return _state; }
    bool HasSettings() const { return _settings.has_value(); }
    const std::vector<BallItemPtr>& GetSpawnedBalls() const { return _spawnedBalls; }
    const std::vector<BallItem>& GetBallItems() const { return _ballItems; }
    // The controller's position, which carries the row.
    const Vector3& GetPosition() const { return _position; }
    Vector3 GetBallWorldPosition(const BallItem& ball) const {
        return _position + ball.GetPosition();
    }
    Vector3 GetCentrePosition() const { return {}; }
    float GetDistanceBetweenBalls() const { return _distanceBetweenBalls; }
    float GetTotalOdds() const { return _totalOdds; }
    const BallItemPtr& GetClosestBall() const { return _closestBall; }
    bool IsStartButtonShown() const { return _startSpinButtonShown; }
    bool IsStopButtonShown() const { return _stopSpinButtonShown; }
    bool IsCrosshairShown() const { return _crosshairShown; }
    bool IsCrosshairPulsing() const { return _crosshairPulsing; }

private:
    void ApplySettings(const BallGameSettings& settings);
    void StepBalls(float deltaSeconds);
    void PickNearestIfNoneQualified();
    void Glide(float deltaSeconds);
    void FinishGlide();
    void SetCrosshairPulsing(bool pulsing);
    BallItemPtr FindSpawned(const BallItem& ball) const;
    float WorldDistanceToCentre(const BallItem& ball) const;
    void BecomeCandidate(const BallItemPtr& ball, const Vector3& ballPosition);

    // The ball game asks no other system yet; one it comes to need is reached through this.
    [[maybe_unused]] GameContext& _context;
    std::optional<BallGameSettings> _settings;
    BallGameState _state = BallGameState::NotPrepared;
    bool _crosshairShown = true;
    bool _crosshairPulsing = false;
    Vector3 _firstBallPosition;
    float _distanceBetweenBalls = 0.0f;
    int _ballsToSpawn = 0;
    float _ballSpeed = 0.0f;
    float _totalOdds = 0.0f;
    std::vector<BallItem> _ballItems;
    std::vector<BallItemPtr> _spawnedBalls;
    BallItemPtr _closestBall;
    bool _moveToWinningBall = false;
    float _timeToMoveToWinningBall = 0.0f;
    float _elapsedTime = 0.0f;
    Vector3 _goalPosition;
    bool _startSpinButtonShown = false;
    bool _stopSpinButtonShown = false;
    // Counts down to showing the stop control; empty when no showing is due.
    std::optional<float> _secondsUntilStopButton;
    Vector3 _position;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace cw
