/*
 * Carries a finished result into the lasting records: player seasons, the match, team standings,
 * worn items and injuries, and then tells the listeners. PlayAndBook runs the simulator and hands
 * its result to Book, which does the work through the private steps. The class keeps nothing
 * between calls; the state lives in the objects passed in and those reached through them.
 */
#include "season/MatchBooking.h"

#include <fmt/format.h>

#include <array>

#include "model/Player.h"
#include "model/PlayerSeason.h"
#include "model/Team.h"
#include "model/TeamSeason.h"
#include "model/Transactions.h"
#include "season/Match.h"

namespace cw {

// Whether the match was already played is not checked: a second call would wear items and count
// injuries down again, so a caller must book each match once.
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
            // The index doubles as the Stat value, so line.stats must be laid out in the order of
            // that enum.
            amounts[i] = {static_cast<Stat>(i), line.stats[i]};
        }
        season->UpdateMatch(result.matchID, amounts);
    }
}

void MatchBooking::BookStandings(const MatchResult& result, Team& home, Team& away) {
    home.GetCurrentSeasonStats().AddResult(result.homePoints, result.awayPoints);
    // AddResult is given the team's own points first, so the away side gets the pair swapped: a
    // 90-85 game is passed as (85, 90).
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
    CountInjuries(result, home);
    CountInjuries(result, away);
}

void MatchBooking::CountInjuries(const MatchResult& result, Team& team) {
    // An earlier injury has one match fewer to go; a new one starts in full, and the league's
    // log (and through it the user) hears of it.
    for (const PlayerPtr& player : team.GetPlayersFromTeam()) {
        if (player == nullptr) {
            continue;
        }
        const PlayerMatchLine* line = result.LineOf(*player);
        // A new injury replaces whatever was left of an old one, and the else keeps it from being
        // counted down by the match that caused it: 3 matches stay 3 here.
        if (line != nullptr && line->injuryMatches > 0) {
            player->SetInjuredMatches(line->injuryMatches);
            LogTransaction(TransactionKind::Injury, Transaction::kNow, Transaction::kNow,
                           player.get(), team.GetTeamID(), -1,
                           fmt::format("out for {0} {1}", line->injuryMatches,
                                       line->injuryMatches == 1 ? "match" : "matches"));
        } else if (player->IsInjured()) {
            player->SetInjuredMatches(player->GetInjuredMatches() - 1);
        }
    }
}

}  // namespace cw
