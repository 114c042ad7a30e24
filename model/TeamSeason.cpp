/*
 * Counts one team's wins and losses and derives the standings figures from them, with games behind
 * kept in whole halves until they are turned into text.
 */
#include "model/TeamSeason.h"

#include <fmt/format.h>

namespace cw {

void TeamSeason::AddResult(int points, int pointsAgainst) {
    if (points < pointsAgainst) {
        ++_losses;
    } else {
        ++_wins;
    }
}

float TeamSeason::GetWinPercentage() const {
    const int games = _wins + _losses;
    if (games == 0) {
        return 0.0f;
    }
    return static_cast<float>(_wins) / static_cast<float>(games);
}

int TeamSeason::HalfGamesBehind(const TeamSeason& leader) const {
    // A leader at 10-2 and a team at 7-4 give 3 + 2 = 5 halves, shown as "2.5"; a team ahead of
    // the leader gets a negative number.
    return (leader._wins - _wins) + (_losses - leader._losses);
}

std::string TeamSeason::WinPercentageText(float percentage) {
    std::string text = fmt::format("{:.3f}", static_cast<double>(percentage));
    if (text.starts_with("0.")) {
        text.erase(0, 1);
    }
    return text;
}

std::string TeamSeason::GamesBehindText(int halfGames) {
    const int whole = halfGames / 2;
    // The sign needs help only at -1, where whole is 0 and would lose it: the result is "-0.5".
    if (halfGames % 2 == 0) {
        return std::to_string(whole);
    }
    // Integer division truncates towards zero, so -3 halves is "-1" and a half: "-1.5".
    return (halfGames < 0 && whole == 0 ? "-" : "") + std::to_string(whole) + ".5";
}

}  // namespace cw
