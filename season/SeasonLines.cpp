/*
 * Averages a player's points, assists and rebounds per game over a chosen part of his season. The
 * choice is a set of match IDs, which can be gathered from the playoff bracket; the same set then
 * gives the means of the games outside it or inside it. Both share one summing loop, so together
 * they count each record exactly once.
 */
#include "season/SeasonLines.h"

#include "model/PlayerSeason.h"
#include "model/StatKeys.h"
#include "season/Match.h"
#include "season/PlayoffMatchup.h"
#include "season/PlayoffRound.h"
#include "season/PlayoffSystem.h"

namespace cw {

namespace {

template <class Keep>
PerGameLine MeansOf(const PlayerSeason& season, Keep keep) {
    int points = 0;
    int assists = 0;
    int rebounds = 0;
    int games = 0;
    for (const PlayerMatchStats& match : season.GetMatchStats()) {
        if (!keep(match.GetMatchID())) {
            continue;
        }
        points += match.GetTotal(std::span<const Stat>(kPointStats));
        assists += match.GetTotal(Stat::Assists);
        rebounds += match.GetTotal(Stat::Rebounds);
        ++games;
    }
    PerGameLine line;
    line.games = games;
    // With no record kept, the line stays at its zero defaults and nothing is divided by zero.
    if (games > 0) {
        const auto count = static_cast<float>(games);
        // Dividing as floats keeps the fraction: 61 points over 3 games give about 20.33, not 20.
        line.points = static_cast<float>(points) / count;
        line.assists = static_cast<float>(assists) / count;
        line.rebounds = static_cast<float>(rebounds) / count;
    }
    return line;
}

}  // namespace

std::unordered_set<int> PlayoffMatchIDs(const PlayoffSystem& playoffs) {
    std::unordered_set<int> ids;
    for (int round = 0; round < PlayoffSystem::kRoundCount; ++round) {
        const PlayoffRound* bracketRound = playoffs.GetRound(round);
        if (bracketRound == nullptr) {
            continue;
        }
        for (const PlayoffMatchupPtr& series : bracketRound->GetMatchups()) {
            // Slots without a series add nothing; an empty result makes MeansWithout keep every
            // record and MeansOver none.
            if (series == nullptr) {
                continue;
            }
            for (const MatchPtr& match : series->GetMatches()) {
                if (match != nullptr) {
                    ids.insert(match->GetMatchID());
                }
            }
        }
    }
    return ids;
}

PerGameLine MeansWithout(const PlayerSeason& season, const std::unordered_set<int>& leftOut) {
    return MeansOf(season, [&leftOut](int id) { return !leftOut.contains(id); });
}

PerGameLine MeansOver(const PlayerSeason& season, const std::unordered_set<int>& matchIDs) {
    return MeansOf(season, [&matchIDs](int id) { return matchIDs.contains(id); });
}

}  // namespace cw
