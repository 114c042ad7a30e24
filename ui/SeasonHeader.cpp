/*
 * Formats the season line shown to the user; the overload with a rules name extends the shorter
 * one, so both begin alike.
 */
#include "ui/SeasonHeader.h"

#include <fmt/format.h>

namespace cw {

std::string SeasonHeaderText(SeasonStage stage, int season, int week, int wins, int losses) {
    std::string where;
    switch (stage) {
        case SeasonStage::RegularSeason:
            where = fmt::format("Week {0}", week);
            break;
        case SeasonStage::Playoffs:
            where = "Playoffs";
            break;
        case SeasonStage::OffSeason:
            where = "Off-season";
            break;
    }
    // Seasons are stored from 0, so 0 prints as "Season 1", while the week is printed as given.
    return fmt::format("Season {0}  ·  {1}  ·  {2}-{3}", season + 1, where, wins, losses);
}

std::string SeasonHeaderText(SeasonStage stage, int season, int week, int wins, int losses,
                             std::string_view rulesName) {
    return fmt::format("{0}  ·  {1} rules", SeasonHeaderText(stage, season, week, wins, losses),
                       rulesName);
}

}  // namespace cw
