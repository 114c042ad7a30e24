/*
 * Turns a player's stored seasons into ready-made text rows for a career view, plus one line of
 * honours. SetPlayer does the whole job in one pass and raises no event, so the caller reads the
 * rows and awards after it returns. A null player leaves no rows and the default awards text.
 */
#include "ui/PlayerCareerModel.h"

#include <fmt/format.h>

#include "core/GameContext.h"
#include "model/Extensions.h"
#include "model/Player.h"
#include "model/PlayerSeason.h"
#include "model/StatKeys.h"
#include "model/Team.h"
#include "season/LeagueChronicle.h"
#include "season/LeagueHistory.h"
#include "ui/HallOfFameModel.h"
#include "season/LeagueSystem.h"

namespace cw {

namespace {

std::string OneDecimal(float value) {
    return Extensions::PerGameText(value);
}

}  // namespace

PlayerCareerModel::PlayerCareerModel(GameContext& context) : _context(context) {}

void PlayerCareerModel::SetPlayer(const PlayerPtr& player) {
    _rows.clear();
    _awards = kNoAwardsText;
    if (player == nullptr) {
        return;
    }
    const std::vector<PlayerSeason>& seasons = player->GetSeasonStats();
    for (size_t i = 0; i < seasons.size(); ++i) {
        const PlayerSeason& season = seasons[i];
        // The last stored season counts as the one under way, so it gets a row even before his
        // first match.
        const bool current = i + 1 == seasons.size();
        // A drafted player's record from before he joined a team, or a season he never got on
        // court, says nothing about his career.
        if (!current && season.GetMatchCount() == 0) {
            continue;
        }
        SeasonRow row;
        row.season = season.GetSeason();
        // Seasons are stored from zero: season 0 reads "Season 1".
        row.seasonText = fmt::format("Season {0}", season.GetSeason() + 1);
        if (const TeamPtr team = _context.League().GetTeam(season.GetTeamID())) {
            row.teamName = team->GetTeamName();
            row.teamLogo = team->GetTeamLogo();
        }
        row.matches = season.GetMatchCount();
        row.minutes = OneDecimal(season.GetAverageOfStat(Stat::Minutes));
        row.pointsPerGame = season.GetAveragePoints();
        row.points = OneDecimal(row.pointsPerGame);
        row.assists = OneDecimal(season.GetAverageOfStat(Stat::Assists));
        row.rebounds = OneDecimal(season.GetAverageOfStat(Stat::Rebounds));
        // A stored end rating wins; without one, the current season takes his rating now and an
        // older one 0, which the text shows as a dash.
        row.rating = season.GetEndRating().value_or(current ? player->GetRating() : 0);
        // A season from a save made before ratings were kept has none to show.
        row.ratingText = season.GetEndRating() || current ? std::to_string(row.rating) : "-";
        _rows.push_back(std::move(row));
    }
    // Empty honours keep the default text set at the top.
    const std::string awards = HonoursText(_context.Chronicle().HonoursOf(player->GetPlayerID()));
    if (!awards.empty()) {
        _awards = awards;
    }
}

}  // namespace cw
