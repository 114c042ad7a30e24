#pragma once

#include <array>

#include "season/Match.h"

namespace cw {

class Player;

// One possession as a watcher sees it: who finished it and how, the score and clock after it,
// and the five on court for each side while it was played.
struct PossessionRecord {
    static constexpr int kOnCourt = 5;

    int matchID = -1;
    int homeTeamID = -1;
    int awayTeamID = -1;
    int period = 1;
    // Seconds left in the period after the possession; never below 0.
    int secondsLeft = 0;
    // The seconds the possession took, also past the period's end (a level last period).
    int seconds = 0;
    int attackingTeamID = -1;
    ResultAction action = ResultAction::Pass;
    // The shooter, the defender who stole or blocked, or the ball handler; null when nobody was
    // on court.
    const Player* credited = nullptr;
    int homePoints = 0;
    int awayPoints = 0;
    std::array<const Player*, kOnCourt> homeOnCourt{};
    std::array<const Player*, kOnCourt> awayOnCourt{};
};

// Told what happens in every match the simulator plays while it is set. The simulator calls it
// from its inner loop only when one is set, so a match without a watcher costs a null check per
// call site; a watcher must not draw from the shared generator, or the match it watches would
// differ from the same match played unwatched.
class MatchObserver {
public:
    virtual ~MatchObserver() = default;

    // Minutes credited to a player when the lineups are drawn.
    virtual void OnMinutesCredited(int matchID, const Player& player, int minutes) = 0;
    // An action credited to a player, in the order the simulator credits them: passes (with
    // whether the pass was an assist), shots, steals, blocks and then the rebound of a miss.
    virtual void OnActionCredited(int matchID, const Player& player, ResultAction action,
                                  int assists) = 0;
    // The possession has ended and its rebound, if any, has been credited.
    virtual void OnPossessionPlayed(const PossessionRecord& record) = 0;
};

}  // namespace cw
