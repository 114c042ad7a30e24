#pragma once

#include <string>
#include <vector>

#include "engine/Event.h"
#include "model/Fwd.h"
#include "model/StatKeys.h"
#include "ui/StoryTable.h"

namespace cw {

class GameContext;

// The league's stat tables without their widgets: players or teams, per match or totals, for
// the season under way or a finished one, filtered by position and team, sortable by any column,
// with the user's players and team marked. Every figure is the sum of the match records it comes
// from (a player's season record; for a team, the records of the players whose season record is
// with it, and the scores of its matches). The leaders page is the top ten of each stat.
class StatTableModel {
public:
    enum class Subject { Players, Teams };
    enum class Mode { PerGame, Totals };

    // The counters a table shows, after the name columns and the matches.
    struct Column {
        const char* title;
        std::vector<Stat> stats;
    };
    static const std::vector<Column>& StatColumns();

    struct Leaders {
        std::string title;
        // "Full Name (Team)" and the per-match figure, best first.
        std::vector<StoryRow> rows;
    };
    static constexpr int kLeaderCount = 10;

    explicit StatTableModel(GameContext& context);

    engine::Event<> OnChanged;

    // The season under way first, then the finished ones, newest first.
    const std::vector<int>& Seasons() const { return _seasons; }
    int Season() const { return _season; }
    Subject GetSubject() const { return _subject; }
    Mode GetMode() const { return _mode; }
    // "" for every position; -1 for every team.
    const std::string& Position() const { return _position; }
    int TeamFilter() const { return _teamID; }

    void SetSeason(int season);
    void SetSubject(Subject subject);
    void SetMode(Mode mode);
    void SetPosition(std::string position);
    void SetTeamFilter(int teamID);
    // Sorts by the column: a second press on the same column turns the order round. Figures
    // sort highest first, names alphabetically.
    void PressSort(int column);
    // Opens the row's player, or the team's overview.
    void PressRow(size_t row) const;

    // Reads the league again.
    void Refresh();
    const StoryTable& Table() const { return _table; }
    // The top ten of each stat column, per match, for the chosen season (filters ignored).
    std::vector<Leaders> BuildLeaders() const;

    // Column indexes of the player table.
    static constexpr int kNameColumn = 0;
    static constexpr int kGamesColumn = 3;
    static constexpr int kFirstStatColumn = 4;

private:
    void BuildPlayers();
    void BuildTeams();
    std::string TeamName(int teamID) const;

    GameContext& _context;
    std::vector<int> _seasons;
    int _season = 0;
    Subject _subject = Subject::Players;
    Mode _mode = Mode::PerGame;
    std::string _position;
    int _teamID = -1;
    StoryTable _table;
};

}  // namespace cw
