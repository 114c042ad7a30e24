#pragma once

#include <string>
#include <string_view>

#include "core/SeasonStage.h"

namespace cw {

// The main menu's line under the team name: where the season is and the team's record in it,
// "Season 1  ·  Week 12  ·  8-4". Seasons count from 1 for the user.
std::string SeasonHeaderText(SeasonStage stage, int season, int week, int wins, int losses);
// The same with the rules the league plays under at its end: "...  ·  8-4  ·  Realistic rules".
std::string SeasonHeaderText(SeasonStage stage, int season, int week, int wins, int losses,
                             std::string_view rulesName);

}  // namespace cw
