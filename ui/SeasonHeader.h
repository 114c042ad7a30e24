#pragma once

#include <string>

#include "core/SeasonStage.h"

namespace cw {

// The main menu's line under the team name: where the season is and the team's record in it,
// "Season 1  ·  Week 12  ·  8-4". Seasons count from 1 for the user.
std::string SeasonHeaderText(SeasonStage stage, int season, int week, int wins, int losses);

}  // namespace cw
