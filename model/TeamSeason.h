#pragma once

#include <string>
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
    // Games behind the leader counted in halves: a game is one more win for this team and one
    // more loss for the leader, so each of the two differences makes up half of it.
    int HalfGamesBehind(const TeamSeason& leader) const;

    // ".759", "1.000": three decimals without the leading zero, as standings print them.
    static std::string WinPercentageText(float percentage);
    // "0", "2", "2.5", "-1.5" for a number of half games.
    static std::string GamesBehindText(int halfGames);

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
