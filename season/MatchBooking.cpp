#include "season/MatchBooking.h"

#include <array>

#include "model/Player.h"
#include "model/PlayerSeason.h"
#include "model/Team.h"
#include "model/TeamSeason.h"
#include "season/Match.h"

namespace cw {

bool MatchBooking::Book(Match& match, const MatchResult& result, Team& home, Team& away,
                        Standings standings) {
    if (!result.finished) {
        return false;
    }
    BookPlayerLines(result);
    match.MarkPlayed(result.homePoints, result.awayPoints);
    if (standings == Standings::Count) {
        BookStandings(result, home, away);
    }
    WearItems(match, home);
    WearItems(match, away);
    RunPerMatchRules(result, home, away);
    Match::OnMatchPlayed.Raise(match, result);
    return true;
}

bool MatchBooking::PlayAndBook(MatchSimulator& simulator, Match& match, Team& home, Team& away,
                               const MatchConditions& conditions, Standings standings) {
    const MatchResult result = simulator.PlayMatch({match, home, away, conditions});
    return Book(match, result, home, away, standings);
}

void MatchBooking::BookPlayerLines(const MatchResult& result) {
    for (const PlayerMatchLine& line : result.lines) {
        // A draft prospect has no season record: his line is the match's only.
        PlayerSeason* season = line.player ? line.player->GetLatestSeason() : nullptr;
        if (season == nullptr) {
            continue;
        }
        std::array<StatAmount, kStatCount> amounts;
        for (size_t i = 0; i < amounts.size(); ++i) {
            amounts[i] = {static_cast<Stat>(i), line.stats[i]};
        }
        season->UpdateMatch(result.matchID, amounts);
    }
}

void MatchBooking::BookStandings(const MatchResult& result, Team& home, Team& away) {
    home.GetCurrentSeasonStats().AddResult(result.homePoints, result.awayPoints);
    away.GetCurrentSeasonStats().AddResult(result.awayPoints, result.homePoints);
}

void MatchBooking::WearItems(const Match& match, Team& team) {
    for (const PlayerPtr& player : team.GetPlayersFromTeam()) {
        if (player && !player->GetEquippedItems().empty()) {
            player->OnMatchPlayed(match);
        }
    }
}

void MatchBooking::RunPerMatchRules(const MatchResult& result, Team& home, Team& away) {
    // No rule acts after every match yet. A new one (an injury counted down, a suspension
    // served) is a function of the result and the two rosters, called here.
    (void)result;
    (void)home;
    (void)away;
}

}  // namespace cw
