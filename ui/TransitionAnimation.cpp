/*
 * Covers a screen switch with two sliding doors and a logo, and runs the switch behind them. A
 * request becomes a routine that joins one queue, waits until it is at the front, closes the
 * doors, lets the action or wrapped routine run, and opens them. The moves are scene tweens that
 * write straight into the position fields the getters report. A hold flag shared by the routines
 * lets one closing serve many requests: while it is set they skip the door moves and only do their
 * work. Leaving the queue goes through EndTurn, which uncovers the screen after an interrupted
 * move.
 */
#include "ui/TransitionAnimation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "engine/Log.h"

namespace cw {

namespace {

// Authored feel of the doors: a short pause, then a move that starts and ends gently.
constexpr float kAuthoredStartingDelay = 0.1f;
constexpr float kAuthoredSidesMoveSpeed = 0.4f;
// Serves twice: Update adds it to the logo's angle each frame, so 0.6 degrees makes a full turn in
// 600 frames whatever the frame rate, and OpeningDelay counts it as 0.6 seconds of closed doors.
// Changing it changes both.
constexpr float kAuthoredLogoTurnSpeed = 0.6f;
constexpr float kFullTurnDegrees = 360.0f;

// The points mirror each other around the middle (0.08 at 0.2, 0.92 at 0.8), so a door stops as
// gently as it starts.
engine::Curve AuthoredDoorEasing() {
    return engine::Curve({{0.0f, 0.0f}, {0.2f, 0.08f}, {0.5f, 0.5f}, {0.8f, 0.92f}, {1.0f, 1.0f}});
}

}  // namespace

// The values fill the struct by position and the last three are all floats, so a changed field
// order would swap them without a compile error.
TransitionSettings TransitionSettings::Authored() {
    return {AuthoredDoorEasing(), kAuthoredStartingDelay, kAuthoredSidesMoveSpeed,
            kAuthoredLogoTurnSpeed};
}

TransitionSettings TransitionSettings::Instant() {
    return {AuthoredDoorEasing(), 0.0f, 0.0f, 0.0f};
}

TransitionAnimation::TransitionAnimation(GameContext& context, TransitionSettings settings)
    : _context(context), _settings(std::move(settings)) {}

TransitionAnimation::~TransitionAnimation() = default;

void TransitionAnimation::Awake() {
    SetStartingState();
    // SetStartingState switches the blocker on for a transition about to play; left on here, it
    // would block the window until a first transition had ended.
    _backgroundBlocker = false;
}

void TransitionAnimation::Update(float) {
    _teamLogoAngle = std::fmod(_teamLogoAngle + _settings.logoTurnSpeed, kFullTurnDegrees);
}

void TransitionAnimation::StartTransition(Action actionOnTransition) {
    GetScene()->StartRoutine(PlayTransition(std::move(actionOnTransition)));
}

engine::Routine TransitionAnimation::PlayTransition(Action actionOnTransition) {
    // Lives in the routine's frame, so its destructor gives up the place on each way out,
    // including a routine destroyed while suspended at a co_await.
    Turn turn(*this, JoinQueue());
    while (!HasTurn(turn.Id())) {
        co_await engine::NextFrame{};
    }
    if (_held) {
        // Behind doors already closed: the switch happens in the next frame, as it would.
        co_await engine::NextFrame{};
        if (actionOnTransition) {
            actionOnTransition();
        }
        turn.Finish();
        co_return;
    }
    // Read again at each closing, so the logo follows a change of the user's team since the last
    // transition.
    SetTeamLogo();
    SetStartingState();
    // Both moves are scheduled now; the opening one waits out the closing and the hold. The
    // action runs from the closing move's completion, before the opening moves of that frame
    // have stepped, so even an instant transition switches screens behind closed doors.
    MoveDoors(StartPlacement(), ClosedPlacement(), _settings.startingDelay,
              std::move(actionOnTransition));
    const engine::TweenId opening =
        MoveDoors(ClosedPlacement(), OpenedPlacement(), OpeningDelay(), nullptr);
    while (GetScene()->IsTweening(opening)) {
        co_await engine::NextFrame{};
    }
    _backgroundBlocker = false;
    turn.Finish();
}

engine::Routine TransitionAnimation::StartTransitionWithWaitForCompletion(
    Action actionOnTransition, engine::Routine waitForCompletion) {
    Turn turn(*this, JoinQueue());
    while (!HasTurn(turn.Id())) {
        co_await engine::NextFrame{};
    }
    if (_held) {
        // The frame the closing doors take, so that the week starts as it does uncovered.
        co_await engine::NextFrame{};
        co_await waitForCompletion;
        if (actionOnTransition) {
            actionOnTransition();
        }
        turn.Finish();
        co_return;
    }
    SetTeamLogo();
    SetStartingState();
    // Here the opening cannot be scheduled together with the closing, as PlayTransition does,
    // because the length of the wrapped routine is not known.
    const engine::TweenId closing =
        MoveDoors(StartPlacement(), ClosedPlacement(), _settings.startingDelay, nullptr);
    while (GetScene()->IsTweening(closing)) {
        co_await engine::NextFrame{};
    }
    co_await waitForCompletion;
    if (actionOnTransition) {
        actionOnTransition();
    }
    // The delay counts from here, after the routine and the action, so with the authored values
    // the doors stay closed for another 1.1 seconds.
    const engine::TweenId opening =
        MoveDoors(ClosedPlacement(), OpenedPlacement(), OpeningDelay(), nullptr);
    while (GetScene()->IsTweening(opening)) {
        co_await engine::NextFrame{};
    }
    _backgroundBlocker = false;
    turn.Finish();
}

engine::Routine TransitionAnimation::HoldClosed() {
    Turn turn(*this, JoinQueue());
    while (!HasTurn(turn.Id())) {
        co_await engine::NextFrame{};
    }
    if (!_held) {
        SetTeamLogo();
        SetStartingState();
        const engine::TweenId closing =
            MoveDoors(StartPlacement(), ClosedPlacement(), _settings.startingDelay, nullptr);
        while (GetScene()->IsTweening(closing)) {
            co_await engine::NextFrame{};
        }
        // Set only once the doors are closed: if the routine is stopped earlier, EndTurn finds no
        // hold and puts the doors back. A second HoldClosed during a hold moves nothing.
        _held = true;
    }
    turn.Finish();
}

engine::Routine TransitionAnimation::OpenHeld() {
    Turn turn(*this, JoinQueue());
    while (!HasTurn(turn.Id())) {
        co_await engine::NextFrame{};
    }
    if (_held) {
        // Cleared before the doors move, so that a stop during the opening uncovers the screen.
        // Listeners of OnHeldOpening already see IsHeld() false, while IsTransitionRunning() stays
        // true because this turn is still queued.
        _held = false;
        OnHeldOpening.Raise();
        const engine::TweenId opening =
            MoveDoors(ClosedPlacement(), OpenedPlacement(), _settings.startingDelay, nullptr);
        while (GetScene()->IsTweening(opening)) {
            co_await engine::NextFrame{};
        }
        _backgroundBlocker = false;
    }
    turn.Finish();
}

void TransitionAnimation::SetStartingState() {
    // The comparison is strict: a width of 1920 gives doors at 1479 open and 590 closed, while
    // exactly 1800 still takes the small set.
    const bool wide = _screenWidth > kWideScreenThreshold;
    _closedPostion = wide ? kWideBorderClosed : kSmallBorderClosed;
    _openedPostion = wide ? kWideBorderOpen : kSmallBorderOpen;
    _logoPosition = wide ? kWideLogoPosition : kSmallLogoPosition;
    _backgroundBlocker = true;
    Place(StartPlacement());
}

void TransitionAnimation::SetTeamLogo() {
    _teamLogoImage = "Logos/" + std::to_string(_context.Game().GetTeamID());
}

uint64_t TransitionAnimation::JoinQueue() {
    const uint64_t id = ++_lastTransitionId;
    _transitionQueue.push_back(id);
    return id;
}

bool TransitionAnimation::HasTurn(uint64_t id) const {
    return !_transitionQueue.empty() && _transitionQueue.front() == id;
}

void TransitionAnimation::EndTurn(uint64_t id, bool finished) {
    // Asked before the erase, after which the answer would be false. A transition that was only
    // waiting must not touch the doors of the one that plays.
    const bool playing = HasTurn(id);
    std::erase(_transitionQueue, id);
    if (playing && !finished && !_held) {
        // A transition stopped half-way must not leave the screen covered and blocked.
        StopDoorMoves();
        // Placed after the moves are stopped, since a running one would write its own position
        // over this.
        Place(StartPlacement());
        _backgroundBlocker = false;
    }
}

TransitionAnimation::DoorPlacement TransitionAnimation::ClosedPlacement() const {
    const auto closed = static_cast<float>(_closedPostion);
    return {-closed, closed, 0.0f};
}

TransitionAnimation::DoorPlacement TransitionAnimation::OpenedPlacement() const {
    const auto opened = static_cast<float>(_openedPostion);
    return {-opened, opened, static_cast<float>(_logoPosition)};
}

// Differs from OpenedPlacement only in the sign of the logo's position: on a wide screen it comes
// in from -950 and leaves at 950, so each closing starts it from the first side again.
TransitionAnimation::DoorPlacement TransitionAnimation::StartPlacement() const {
    const auto opened = static_cast<float>(_openedPostion);
    return {-opened, opened, -static_cast<float>(_logoPosition)};
}

float TransitionAnimation::OpeningDelay() const {
    return _settings.logoTurnSpeed + _settings.sidesMoveSpeed + _settings.startingDelay;
}

engine::TweenId TransitionAnimation::MoveDoors(DoorPlacement from, DoorPlacement to,
                                               float delaySeconds, Action onLogoArrived) {
    MoveOne(_leftSide, from.left, to.left, delaySeconds, nullptr);
    MoveOne(_rightSide, from.right, to.right, delaySeconds, nullptr);
    // The three moves share delay and duration, so this one's ID stands for them all. Only it
    // carries the action, which would otherwise run three times.
    return MoveOne(_teamLogo, from.logo, to.logo, delaySeconds, std::move(onLogoArrived));
}

engine::TweenId TransitionAnimation::MoveOne(float& value, float from, float to, float delaySeconds,
                                             Action onComplete) {
    // The tween runs an eased fraction from 0 to 1; the authored curve may overshoot, so the
    // fraction maps onto the move without clamping and the last frame lands exactly on `to`.
    engine::Tween tween;
    tween.from = 0.0f;
    tween.to = 1.0f;
    tween.durationSeconds = _settings.sidesMoveSpeed;
    tween.delaySeconds = delaySeconds;
    // Writes through a reference to one of this object's position fields. On the way from -1479 to
    // -590, an eased 0.5 gives -1479 + 889 * 0.5 = -1034.5.
    tween.onUpdate = [this, &value, from, to](float fraction) {
        value = from + (to - from) * _settings.doorEasing.Evaluate(fraction);
    };
    tween.onComplete = [&value, to, action = std::move(onComplete)] {
        value = to;
        if (action) {
            action();
        }
    };
    const engine::TweenId id = GetScene()->StartTween(std::move(tween));
    // Drops the moves that have ended, so the list does not grow with each transition and keeps
    // what StopDoorMoves may still have to stop.
    std::erase_if(_doorMoves,
                  [this](engine::TweenId move) { return !GetScene()->IsTweening(move); });
    _doorMoves.push_back(id);
    return id;
}

void TransitionAnimation::StopDoorMoves() {
    for (const engine::TweenId move : _doorMoves) {
        GetScene()->StopTween(move);
    }
    _doorMoves.clear();
}

void TransitionAnimation::Place(DoorPlacement placement) {
    _leftSide = placement.left;
    _rightSide = placement.right;
    _teamLogo = placement.logo;
}

}  // namespace cw
