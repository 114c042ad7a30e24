/*
 * Ranks players by points, assists, rebounds and MVP score, and keeps the leading few of each as
 * rows for display. Refresh first settles whether playoff games count, then fills the four lists
 * through two local helpers: one works out a player's per-game means, the other asks the league
 * for the top players and turns them into rows. The lists hold what the last Refresh found and do
 * not follow later matches by themselves.
 */
#include "ui/LeagueLeadersModel.h"

#include <functional>
#include <span>
#include <unordered_map>
#include <unordered_set>

#include "core/GameContext.h"
#include "model/Player.h"
#include "model/PlayerSeason.h"
#include "model/StatKeys.h"
#include "model/Team.h"
#include "season/LeagueSystem.h"
#include "season/SeasonLines.h"

namespace cw {

void LeagueLeadersModel::Refresh() {
    const LeagueSystem& league = _context.League();
    _regularSeasonOnly = _context.Stage() != SeasonStage::RegularSeason;
    // In the regular season every record is a regular-season match; afterwards the bracket's
    // games are left out.
    const std::unordered_set<int> playoffGames =
        _regularSeasonOnly ? PlayoffMatchIDs(_context.Playoffs()) : std::unordered_set<int>{};
    // Ranking and row building both ask for a player's means, so they are kept for the length of
    // one refresh; with playoff games left out, a player's matches are then walked once and not
    // once per question.
    std::unordered_map<const Player*, PerGameLine> lines;
    const auto lineOf = [&](const Player& player) -> const PerGameLine& {
        const auto found = lines.find(&player);
        if (found != lines.end()) {
            return found->second;
        }
        const PlayerSeason* season = player.GetLatestSeason();
        PerGameLine line;
        if (season != nullptr && _regularSeasonOnly) {
            line = MeansWithout(*season, playoffGames);
        } else if (season != nullptr) {
            // The record's running totals: the same figures without walking its matches.
            line.points = season->GetAverageOfStat(std::span<const Stat>(kPointStats));
            line.assists = season->GetAverageOfStat(Stat::Assists);
            line.rebounds = season->GetAverageOfStat(Stat::Rebounds);
            line.games = season->GetMatchCount();
        }
        // Adding a player may rehash the map, but references to its elements survive that, so a
        // line returned earlier stays usable. A player without a season gets the default line.
        return lines.emplace(&player, line).first->second;
    };
    const auto rows = [&](const std::function<float(const Player&)>& score,
                          const std::function<std::vector<float>(const PerGameLine&)>& values) {
        std::vector<Row> made;
        for (const PlayerPtr& player : league.TopPlayersBy(score, kLeaderRows)) {
            if (player == nullptr) {
                continue;
            }
            std::string teamName;
            // A player whose team is not found still gets a row, with nothing after the colour
            // tag.
            if (const TeamPtr team = league.GetTeam(player->GetTeamID())) {
                teamName = team->GetTeamName();
            }
            made.push_back({player->GetFullName() + " - <color=#FF9900>" + teamName,
                            values(lineOf(*player)), player});
        }
        return made;
    };
    _scorers = rows([&](const Player& p) { return lineOf(p).points; },
                    [](const PerGameLine& l) { return std::vector<float>{l.points}; });
    _assisters = rows([&](const Player& p) { return lineOf(p).assists; },
                      [](const PerGameLine& l) { return std::vector<float>{l.assists}; });
    _rebounders = rows([&](const Player& p) { return lineOf(p).rebounds; },
                       [](const PerGameLine& l) { return std::vector<float>{l.rebounds}; });
    _mvp = rows(
        [&](const Player& p) {
            if (!_regularSeasonOnly) {
                return LeagueSystem::GetMVPScore(p);
            }
            // The score is worked out from the filtered means, so the race is ranked by the same
            // figures that its rows show.
            const PerGameLine& l = lineOf(p);
            return LeagueSystem::MVPScoreOf(l.points, l.assists, l.rebounds, l.games);
        },
        [](const PerGameLine& l) { return std::vector<float>{l.points, l.assists, l.rebounds}; });
}

}  // namespace cw
