#pragma once

#include <array>
#include <utility>
#include <vector>

#include "model/Fwd.h"
#include "model/StatKeys.h"

namespace cw {

// Outcomes of one possession, as the simulator produces them.
enum class ResultAction {
    Pass = 0,
    Dribble = 1,
    Rebound = 2,
    Steal = 3,
    Block = 4,
    TwoPointerMade = 5,
    TwoPointerMissed = 6,
    ThreePointerMade = 7,
    ThreePointerMissed = 8,
    FreeThrowMade = 9,
    FreeThrowMissed = 10,
};

// Points a possession outcome is worth: 1 for a made free throw, 2 and 3 for made field goals.
int PointsForResult(ResultAction action);

// The outcome of one possession and the player credited with it.
class PossessionResult {
public:
    PossessionResult() = default;
    PossessionResult(PlayerPtr player, ResultAction resultAction)
        : _player(std::move(player)), _resultAction(resultAction) {}

    const PlayerPtr& GetPlayer() const { return _player; }
    ResultAction GetPossessionResult() const { return _resultAction; }

    template <class Visitor>
    void Fields(Visitor& v) {
        v("_player", _player);
        v("_resultAction", _resultAction);
    }

private:
    PlayerPtr _player;
    ResultAction _resultAction = ResultAction::Pass;
};

// One player's part in one match: his box-score counters by Stat. A figure of the match that is
// not a box-score counter (an injury suffered, a foul-out) gets a field of its own here, and the
// booking step (season/MatchBooking) decides what it does to the records.
struct PlayerMatchLine {
    PlayerPtr player;
    int teamID = -1;
    std::array<int, kStatCount> stats{};
    // An injury suffered in the match: the matches he is out for from now (0 for none).
    int injuryMatches = 0;

    int Get(Stat stat) const { return stats[static_cast<size_t>(stat)]; }
};

// What the simulator returns for one match: the score, the line of every player it credited
// with anything (minutes included), in the order they were first read, and the possessions as
// an observer saw them. Nothing of the game has changed yet when it is returned; the booking
// step applies it.
struct MatchResult {
    int matchID = -1;
    int homeTeamID = -1;
    int awayTeamID = -1;
    int homePoints = 0;
    int awayPoints = 0;
    // False when the match could not be played (a side missing or without players): such a
    // result books nothing.
    bool finished = false;
    std::vector<PlayerMatchLine> lines;
    std::vector<PossessionResult> possessions;

    // Scores one possession of the side in possession and keeps it.
    void AddPossession(PossessionResult possession, int teamInPossessionID) {
        const int points = PointsForResult(possession.GetPossessionResult());
        possessions.push_back(std::move(possession));
        (teamInPossessionID == homeTeamID ? homePoints : awayPoints) += points;
    }
    // The home team wins a level score, as a match record counts it.
    int WinnerID() const { return homePoints >= awayPoints ? homeTeamID : awayTeamID; }
    // The line of that player, or null when he was not credited with anything.
    const PlayerMatchLine* LineOf(const Player& player) const {
        for (const PlayerMatchLine& line : lines) {
            if (line.player.get() == &player) {
                return &line;
            }
        }
        return nullptr;
    }
};

}  // namespace cw
