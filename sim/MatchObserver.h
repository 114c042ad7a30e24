#pragma once

#include <array>
#include <cstdint>

#include "model/StatKeys.h"
#include "season/Match.h"

namespace cw {

class Player;

// How a ball was lost without a shot (the realistic rules).
enum class TurnoverKind : uint8_t { None, Steal, BadPass, Travel, OffensiveFoul, ShotClock };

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

    // What else the realistic rules had happen in it. A turnover: how, and who lost the ball
    // (on a steal, `credited` is the defender who stole it).
    TurnoverKind turnover = TurnoverKind::None;
    const Player* lostBy = nullptr;
    // A defender's foul: on a shot of `fouledShotPoints` (2 or 3), or away from the shot (0).
    const Player* fouler = nullptr;
    int fouledShotPoints = 0;
    // The free throws `credited` took.
    int freeThrowsAttempted = 0;
    int freeThrowsMade = 0;
    // A player who reached his sixth foul in it, and one hurt in it with the matches he is out.
    const Player* fouledOut = nullptr;
    const Player* injured = nullptr;
    int injuryMatches = 0;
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
    // A count credited to a player under the realistic rules, in the order they happen: each
    // counter of the records (points, free throws, assists, rebounds, turnovers, fouls ...).
    // The classic rules report their credits through OnActionCredited only.
    virtual void OnStatCredited(int matchID, const Player& player, Stat stat, int amount) {
        (void)matchID;
        (void)player;
        (void)stat;
        (void)amount;
    }
    // The possession has ended and its rebound, if any, has been credited.
    virtual void OnPossessionPlayed(const PossessionRecord& record) = 0;
};

}  // namespace cw
