#pragma once

#include <string>
#include <string_view>

#include "sim/MatchRecording.h"

namespace cw {

// The play-by-play texts of a watched match, shared by the match screen and the headless
// simulator's watch command.
namespace PlayByPlay {

// "Q1", "Q2", ...
std::string PeriodText(int period);
// "11:38": minutes and seconds left in the period.
std::string ClockText(int secondsLeft);
// The sentence for one possession; `attackingTeamName` names the team when no player did.
std::string Describe(const MatchRecording::Possession& possession,
                     std::string_view attackingTeamName);

}  // namespace PlayByPlay

}  // namespace cw
