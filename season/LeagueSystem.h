#pragma once

#include <string>

#include "core/SeasonStage.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "model/Fwd.h"

namespace cw {

// The outcome of reading the league file: the new team list, or a message naming the file and
// the line when the file could not be used (the league then keeps its previous teams).
struct TeamsReadResult {
    TeamList teams;
    std::string error;

    bool Ok() const { return error.empty(); }
};

// The league: owns the team list and the season's match list.
class LeagueSystem final : public engine::SingletonComponent<LeagueSystem> {
public:
    // Raised once when the regular season is over, with the teams in standings order.
    static inline engine::Event<const TeamList&, SeasonStage> OnRegularSeasonFinished;

    // Builds the league from the configured league file. Name-only teams (for screens that show
    // only names and logos) when isDummy is true; otherwise full squads and the first draft
    // picks. Completes at once.
    TeamsReadResult ReadTeamsFromFile(bool isDummy);
    // The same from a text already in hand; `fileName` names the source in error messages.
    TeamsReadResult ReadTeamsFromText(const std::string& text, const std::string& fileName,
                                      bool isDummy);

    // Gives every team its draft picks for the coming draft.
    static void DistributeDraftPicks(const TeamList& teams);

    // The teams in standings order (best win percentage first, stable); the list keeps that
    // order.
    const TeamList& GetTeams();
    // The team with that ID, or null (logged) when the league has none.
    TeamPtr GetTeam(int id) const;
    // Installs a loaded league and subscribes its teams again.
    void SetTeams(TeamList teams, int nextMatchIndex, MatchList matches);

    const MatchList& GetMatches() const { return _seasonMatches; }
    int GetNextMatchIndex() const { return _nextMatchIndex; }

private:
    TeamList _teams;
    MatchList _seasonMatches;
    int _nextMatchIndex = 0;
};

}  // namespace cw
