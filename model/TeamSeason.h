#pragma once

#include <utility>

namespace cw {

// One team's win-loss record of the current season.
class TeamSeason {
public:
    TeamSeason() = default;

    // A level score counts as a win; the simulator never ends a match level.
    void AddResult(int points, int pointsAgainst);

    int GetWins() const { return _wins; }
    int GetLosses() const { return _losses; }
    std::pair<int, int> GetRecord() const { return {_wins, _losses}; }
    // 0 for a season without games rather than a division by zero.
    float GetWinPercentage() const;

    template <class Visitor>
    void Fields(Visitor& v) {
        v("_wins", _wins);
        v("_losses", _losses);
    }

private:
    int _wins = 0;
    int _losses = 0;
};

}  // namespace cw
