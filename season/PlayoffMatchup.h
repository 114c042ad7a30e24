#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "model/Fwd.h"

namespace cw {

// One best-of series between two teams and the games it has needed so far.
class PlayoffMatchup {
public:
    // Raised once per series, when its winner becomes known.
    static inline engine::Event<PlayoffMatchup&, int> OnMatchupCompleted;

    // An empty slot of a bracket that no series has reached yet: both sides are -1 (no team) and
    // it holds no games. It is also the starting point of a saved record being loaded.
    PlayoffMatchup() = default;
    // A new open series with its first games already scheduled.
    PlayoffMatchup(int homeID, int homeSeed, int awayID, int awaySeed);

    // Schedules the games every series starts with: as many as a side needs to win, alternating
    // between the home and the away venue.
    void GenerateMatches();
    // Plays the first unplayed game and books it; nothing once the series is decided.
    void SimulateNextGameInSeries();
    // Plays game after game until the series is decided, and not one game further.
    void SimulateSeries();
    // Settles the series when a side has enough wins, otherwise keeps enough games scheduled for
    // the home team to still win it. Returns the winner's ID, or -1 while the series is open.
    int CheckForSeriesWinner();

    // (home wins, away wins).
    std::pair<int, int> GetSeriesScore() const { return {_homeTeamWins, _awayTeamWins}; }
    // The first unplayed game, or none.
    MatchPtr GetNextMatch() const;
    // The last game that has been played, or none.
    MatchPtr GetLastPlayedMatch() const;
    bool GetMatchupStatus() const { return _matchupCompleted; }

    int GetHomeTeamID() const { return _homeTeamID; }
    int GetHomeTeamSeed() const { return _homeTeamSeed; }
    int GetAwayTeamID() const { return _awayTeamID; }
    int GetAwayTeamSeed() const { return _awayTeamSeed; }
    int GetSeriesWinner() const { return _seriesWinner; }
    const MatchList& GetMatches() const { return _matches; }

    // True for a bracket slot that holds no series yet (its two sides are the same).
    bool IsPlaceholder() const { return _homeTeamID == _awayTeamID; }
    bool HasTeam(int teamID) const {
        return !IsPlaceholder() && (teamID == _homeTeamID || teamID == _awayTeamID);
    }

    // The number of wins that decides a series of the configured length.
    static int WinsNeeded();

    template <class Visitor>
    void Fields(Visitor& v) {
        v("_homeTeamID", _homeTeamID);
        v("_homeTeamSeed", _homeTeamSeed);
        v("_homeTeamWins", _homeTeamWins);
        v("_awayTeamID", _awayTeamID);
        v("_awayTeamSeed", _awayTeamSeed);
        v("_awayTeamWins", _awayTeamWins);
        v("_matches", _matches);
        v("_matchupCompleted", _matchupCompleted);
        v("_seriesWinner", _seriesWinner);
    }

private:
    // Plays one game; false when no game could be played, so that a series loop can stop.
    bool PlayNextGame();
    int DecideSeries(int winnerID);
    int UnplayedGameCount() const;

    int _homeTeamID = -1;
    int _homeTeamSeed = 0;
    int _homeTeamWins = 0;
    int _awayTeamID = -1;
    int _awayTeamSeed = 0;
    int _awayTeamWins = 0;
    MatchList _matches;
    bool _matchupCompleted = false;
    int _seriesWinner = -1;
};

using PlayoffMatchupPtr = std::shared_ptr<PlayoffMatchup>;
using PlayoffMatchupList = std::vector<PlayoffMatchupPtr>;

}  // namespace cw
