#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Curve.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

namespace cw {

class GameContext;

// The authored timing of the transition. Instant() has every duration at zero for headless runs
// and benchmarks: the doors then close and open within one frame, and the midpoint action still
// runs after the caller has returned and after any wrapped routine.
struct TransitionSettings {
    engine::Curve doorEasing;
    float startingDelay = 0.0f;
    float sidesMoveSpeed = 0.0f;
    // Degrees the logo turns per frame, and also the seconds the doors stay closed.
    float logoTurnSpeed = 0.0f;

    static TransitionSettings Authored();
    static TransitionSettings Instant();
};

// The two-door cover with the user's team logo that hides screen switches which take time. It
// keeps the state its widget draws (door and logo positions, logo picture and angle, blocker)
// and moves it with tweens on the scene.
class TransitionAnimation final : public engine::SingletonComponent<TransitionAnimation> {
public:
    using Action = std::function<void()>;

    static constexpr int kWideBorderClosed = 590;
    static constexpr int kWideBorderOpen = 1479;
    static constexpr int kWideLogoPosition = 950;
    static constexpr int kSmallBorderClosed = 590;
    static constexpr int kSmallBorderOpen = 1150;
    static constexpr int kSmallLogoPosition = 625;
    // Screens wider than this use the wide positions.
    static constexpr int kWideScreenThreshold = 1800;
    static constexpr int kDefaultScreenWidth = 1920;

    explicit TransitionAnimation(GameContext& context,
                                 TransitionSettings settings = TransitionSettings::Authored());
    ~TransitionAnimation() override;

    void Awake() override;
    void Update(float deltaSeconds) override;

    // Closes the doors, runs the action behind them and opens them again. The action never runs
    // inside this call. A transition asked for while another plays starts when that one ends.
    void StartTransition(Action actionOnTransition);
    // The same around a routine: the routine runs behind the closed doors, and the action (may
    // be empty) runs once it has finished. Pass a routine that nothing else has started, and do
    // not make it wait for another transition: that one only starts after this one ends.
    engine::Routine StartTransitionWithWaitForCompletion(Action actionOnTransition,
                                                         engine::Routine waitForCompletion);
    void SetStartingState();
    void SetTeamLogo();

    // The host reports the screen's width; it picks the door positions of the next transition.
    void SetScreenWidth(int pixels) { _screenWidth = pixels; }
    // True from a transition's request until the last queued one has opened its doors, and
    // all the while the doors are held closed.
    bool IsTransitionRunning() const { return !_transitionQueue.empty() || _held; }
    // Whether a requested transition has still to end (the hold aside).
    bool HasQueuedTransitions() const { return !_transitionQueue.empty(); }

    // One cover around a run of switches: HoldClosed closes the doors once and leaves them
    // closed; every transition asked for until OpenHeld then plays behind them without moving a
    // door (its action and routine run as usual); OpenHeld opens them once.
    engine::Routine HoldClosed();
    engine::Routine OpenHeld();
    bool IsHeld() const { return _held; }
    // Raised once when held doors begin to open, while they still cover the window: a screen
    // that left its fill for later while the doors were held (it would be filled again every
    // week of the run) fills itself now, with the last thing it was given.
    engine::Event<> OnHeldOpening;

    bool IsBlockerEnabled() const { return _backgroundBlocker; }
    float GetLeftSideX() const { return _leftSide; }
    float GetRightSideX() const { return _rightSide; }
    float GetTeamLogoX() const { return _teamLogo; }
    float GetTeamLogoAngle() const { return _teamLogoAngle; }
    const std::string& GetTeamLogoPath() const { return _teamLogoImage; }
    int GetClosedPosition() const { return _closedPostion; }
    int GetOpenedPosition() const { return _openedPostion; }
    int GetLogoPosition() const { return _logoPosition; }
    const TransitionSettings& GetSettings() const { return _settings; }

private:
    struct DoorPlacement {
        float left;
        float right;
        float logo;
    };

    // Holds a transition's place in the queue; leaving it (also when the routine is stopped or
    // destroyed) lets the next one play, so an interrupted transition cannot block the rest.
    class Turn {
    public:
        Turn(TransitionAnimation& owner, uint64_t id) : _owner(owner), _id(id) {}
        ~Turn() { _owner.EndTurn(_id, _finished); }
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;
        uint64_t Id() const { return _id; }
        void Finish() { _finished = true; }

    private:
        TransitionAnimation& _owner;
        uint64_t _id;
        bool _finished = false;
    };

    engine::Routine PlayTransition(Action actionOnTransition);
    uint64_t JoinQueue();
    bool HasTurn(uint64_t id) const;
    void EndTurn(uint64_t id, bool finished);

    DoorPlacement ClosedPlacement() const;
    DoorPlacement OpenedPlacement() const;
    DoorPlacement StartPlacement() const;
    float OpeningDelay() const;
    // Starts the three moves; returns the logo's move, whose completion runs `onLogoArrived`.
    engine::TweenId MoveDoors(DoorPlacement from, DoorPlacement to, float delaySeconds,
                              Action onLogoArrived);
    engine::TweenId MoveOne(float& value, float from, float to, float delaySeconds,
                            Action onComplete);
    void StopDoorMoves();
    void Place(DoorPlacement placement);

    bool _backgroundBlocker = false;
    float _leftSide = 0.0f;
    float _rightSide = 0.0f;
    float _teamLogo = 0.0f;
    std::string _teamLogoImage;
    float _teamLogoAngle = 0.0f;
    GameContext& _context;
    TransitionSettings _settings;
    int _closedPostion = kSmallBorderClosed;
    int _openedPostion = kSmallBorderOpen;
    int _logoPosition = kSmallLogoPosition;

    int _screenWidth = kDefaultScreenWidth;
    bool _held = false;
    std::deque<uint64_t> _transitionQueue;
    uint64_t _lastTransitionId = 0;
    std::vector<engine::TweenId> _doorMoves;
};

}  // namespace cw
