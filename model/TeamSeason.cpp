#include "model/TeamSeason.h"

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

}  // namespace cw
