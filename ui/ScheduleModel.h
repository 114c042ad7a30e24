#pragma once

#include <string>
#include <vector>

#include "engine/Event.h"
#include "ui/StoryTable.h"

namespace cw {

class GameContext;

// The schedule and results without their widgets: the user's team's season (played matches with
// score and result, each opening its box score, then the matches to come) and the league's
// results of one week, for the season under way or a finished one.
class ScheduleModel {
public:
    explicit ScheduleModel(GameContext& context);

    engine::Event<> OnChanged;

    const std::vector<int>& Seasons() const { return _seasons; }
    int Season() const { return _season; }
    void SetSeason(int season);
    // The weeks with league matches in the chosen season, and the one shown.
    const std::vector<int>& Weeks() const { return _weeks; }
    int Week() const { return _week; }
    void SetWeek(int week);

    void Refresh();
    // Week, opponent ("vs" at home, "@" away), result ("W 104-99"), record after the match.
    const StoryTable& UserSchedule() const { return _user; }
    // The week's matches: "Away @ Home" and the score.
    const StoryTable& WeekResults() const { return _week_results; }
    // "Yarrowby Yaks: 30-22"
    const std::string& Summary() const { return _summary; }

    // Opens the box score of a played match (rows without one do nothing).
    void PressMatch(const StoryRow& row) const;

private:
    std::string TeamName(int teamID) const;

    GameContext& _context;
    std::vector<int> _seasons;
    std::vector<int> _weeks;
    int _season = 0;
    int _week = -1;
    StoryTable _user;
    StoryTable _week_results;
    std::string _summary;
};

}  // namespace cw
