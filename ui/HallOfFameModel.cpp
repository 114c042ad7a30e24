/*
 * Builds the hall of fame table from the chronicle's retired careers. Refresh starts from an empty
 * table, pairs a career with its honours by player ID, lets the chronicle's rule decide, and adds
 * a row for a player who qualifies. A row carries texts to show and numbers to sort by, column for
 * column. Sorting comes before OnChanged, so listeners find the rows in their final order.
 */
#include "ui/HallOfFameModel.h"

#include <fmt/format.h>

#include <unordered_map>

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "season/LeagueChronicle.h"

namespace cw {

// A count of zero adds nothing, so the separator depends on whether the text has begun: no MVP and
// two first teams give "First team 2", without a leading comma.
std::string HonoursText(const CareerHonours& honours) {
    std::string text;
    const auto add = [&text](const char* name, int count) {
        if (count > 0) {
            text += (text.empty() ? "" : ", ") + fmt::format("{0} {1}", name, count);
        }
    };
    add("MVP", honours.mvp);
    add("Top scorer", honours.topScorer);
    add("Top passer", honours.topPasser);
    add("Top rebounder", honours.topRebounder);
    add("Rookie of the year", honours.rookieOfTheYear);
    add("Best defender", honours.bestDefender);
    add("Most improved", honours.mostImproved);
    add("First team", honours.firstTeam);
    add("Second team", honours.secondTeam);
    return text;
}

HallOfFameModel::HallOfFameModel(GameContext& context) : _context(context) {}

std::string HallOfFameModel::RuleText() {
    return fmt::format(
        "A retired player enters with an MVP award, {0} first-team awards or {1} "
        "career points.",
        LeagueChronicle::kHallOfFameFirstTeams, LeagueChronicle::kHallOfFamePoints);
}

void HallOfFameModel::Refresh() {
    _table = StoryTable{};
    _table.columns = {"Player", "Pos", "Seasons", "G", "PTS", "REB", "AST", "PPG", "Honours"};
    const LeagueChronicle& chronicle = _context.Chronicle();
    const std::unordered_map<std::string, CareerHonours> all = chronicle.AllHonours();
    for (const RetiredCareer& career : chronicle.GetRetired()) {
        // A career with no entry gets default honours and is still put to the rule, which also
        // admits on career points.
        const auto found = all.find(career.PlayerID);
        const CareerHonours honours = found != all.end() ? found->second : CareerHonours{};
        if (!LeagueChronicle::QualifiesForHallOfFame(career, honours)) {
            continue;
        }
        const auto total = [&career](Stat stat) { return career.Totals[StatIndex(stat)]; };
        // Free throws are counted at one point each, the other two totals are already points: 100,
        // 400 and 300 give 800.
        const int points = total(Stat::FreeThrowsMade) + total(Stat::TwoPointersPoints) +
                           total(Stat::ThreePointersPoints);
        const double perGame = career.Games > 0 ? static_cast<double>(points) / career.Games : 0.0;
        StoryRow row;
        row.teamID = career.LastTeamID;
        row.marked = career.LastTeamID == _context.Game().GetTeamID();
        // Season numbers start at zero, so a career from 0 to 4 reads "1-5".
        row.cells = {career.Name,
                     career.Position,
                     fmt::format("{0}-{1}", career.FirstSeason + 1, career.LastSeason + 1),
                     std::to_string(career.Games),
                     std::to_string(points),
                     std::to_string(total(Stat::Rebounds)),
                     std::to_string(total(Stat::Assists)),
                     OneDecimalText(perGame),
                     HonoursText(honours)};
        // Must stay in the order of the columns. The seasons cell shows a span but sorts by
        // career.Seasons, and the honours cell sorts by the total count.
        row.values = {StoryTable::kText,
                      StoryTable::kText,
                      static_cast<double>(career.Seasons),
                      static_cast<double>(career.Games),
                      static_cast<double>(points),
                      static_cast<double>(total(Stat::Rebounds)),
                      static_cast<double>(total(Stat::Assists)),
                      perGame,
                      static_cast<double>(honours.Total())};
        _table.rows.push_back(std::move(row));
    }
    _table.SortBy(kPointsColumn, true);
    OnChanged.Raise();
}

}  // namespace cw
