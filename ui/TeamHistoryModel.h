#pragma once

#include <string>
#include <vector>

#include "engine/Event.h"
#include "ui/StoryTable.h"

namespace cw {

class GameContext;

// A team's history without its widgets: each finished season's record, place, playoff result and
// best player, the wins by season for the chart, and the franchise's records.
class TeamHistoryModel {
public:
    struct Record {
        std::string title;
        std::string text;
    };

    explicit TeamHistoryModel(GameContext& context);

    engine::Event<> OnChanged;

    // The user's team until another is chosen.
    void SetTeam(int teamID);
    int TeamID() const { return _teamID; }
    void Refresh();

    const std::string& TeamName() const { return _teamName; }
    // Newest season first.
    const StoryTable& Seasons() const { return _seasons; }
    // Oldest first, for the chart: (season number + 1, wins).
    const std::vector<std::pair<int, int>>& WinsBySeason() const { return _wins; }
    // Most points in a game, fewest points allowed in a game, best season, most points by a
    // player in a game, titles.
    const std::vector<Record>& Records() const { return _records; }

    static constexpr const char* kEmptyText = "No season of this team has been finished yet.";

    void PressRow(const StoryRow& row) const;

private:
    GameContext& _context;
    int _teamID = -1;
    std::string _teamName;
    StoryTable _seasons;
    std::vector<std::pair<int, int>> _wins;
    std::vector<Record> _records;
};

}  // namespace cw
