#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/SeasonStage.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "model/Fwd.h"
#include "season/PlayoffMatchup.h"
#include "season/PlayoffRound.h"

namespace cw {

class GameContext;

// The knockout bracket after the regular season: seeds sixteen teams into four rounds of
// best-of series, opens each round when the previous one is decided, and plays the games the
// user's advances ask for.
class PlayoffSystem final : public engine::SingletonComponent<PlayoffSystem> {
public:
    static constexpr int kRoundCount = 4;
    static constexpr int kPlayoffTeamCount = 16;
    // Series slots of rounds 0 to 3.
    static constexpr std::array<int, kRoundCount> kSlotsPerRound = {8, 4, 2, 1};

    // Raised once when the final is decided, with an empty team list and the off-season.
    static inline engine::Event<const TeamList&, SeasonStage> OnPlayoffsFinished;

    // The four rounds exist from the start, each with its empty slots.
    explicit PlayoffSystem(GameContext& context);

    void Awake() override;

    // Seeds the bracket from the standings at the end of the regular season.
    void GetPlayoffTeams(const TeamList& standings, SeasonStage seasonStage);
    // Fills every slot of one round with new series between the given teams.
    void SetTeamsInRound(int round, const TeamList& teamsInRound);
    // Opens the next round with the winners of the one just decided, or ends the playoffs.
    void InitializeNextRound(const TeamList& advancingTeams);

    int GetPlayoffRound() const { return _currentRound; }
    // The user's team has a series in the current round that is open or that it has won.
    bool IsTeamInPlayoffs() const;
    // The user's team has no series in the current round, or that series has a winner.
    bool MyTeamSeriesOver() const;
    // Points the next matchup at the user's series of the current round while he is still in.
    void SetNextMatch();
    PlayoffMatchupPtr GetNextMatchData();
    // The matchup GetNextMatchData() returns, without moving the next matchup: screens ask this
    // while they draw.
    PlayoffMatchupPtr FindNextMatchData() const;

    // Every slot of all four rounds, round by round, in slot order within a round.
    PlayoffMatchupList GetAllPlayoffsMatchups() const;
    // Restores a saved bracket from the flat list GetAllPlayoffsMatchups gave. An impossible
    // round or a list that does not fill the bracket exactly is refused and changes nothing.
    void SetLoadData(int playoffRound, const PlayoffMatchupList& playoffMatchups);

    // The user's series is open: one game in every open series of the round, then the result
    // of the user's game.
    engine::Routine SimulateGameweekInPlayoffRound();
    // The user has won his series and waits: the rest of the round, then the main menu.
    engine::Routine SimulateRestOfPlayoffRound();
    // The user is out or never qualified: every remaining round, one per frame, then the main
    // menu.
    engine::Routine SimulateEntirePlayoffs();

    // Round 0 to 3, or null (logged) for any other index.
    PlayoffRound* GetRound(int index) const;
    // The qualified teams of the current bracket in seed order.
    const TeamList& GetQualifiedTeams() const { return _playoffTeams; }

private:
    void RestoreQualifiedTeams();
    PlayoffRound& CurrentRound() const {
        return *_playoffRounds[static_cast<size_t>(_currentRound)];
    }
    PlayoffMatchupPtr FindUserMatchup() const;
    static void FillFirstRound(PlayoffRound& round, const TeamList& teams);
    static void FillInPairs(PlayoffRound& round, const TeamList& teams);
    bool CanFillRound(int round, const TeamList& teams) const;
    MatchPtr GameToShowAfterGameweek(const PlayoffMatchupPtr& playedSeries) const;
    int UserTeamID() const;
    // The two screens the routines end on; both go through the navigator.
    void OpenMatchResult(const MatchPtr& match) const;
    void OpenMainMenu() const;

    GameContext& _context;

    int _currentRound = 0;
    std::vector<std::unique_ptr<PlayoffRound>> _playoffRounds;
    TeamList _playoffTeams;
    PlayoffMatchupPtr _nextMatchup;

    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace cw
