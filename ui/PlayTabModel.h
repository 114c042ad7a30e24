#pragma once

#include <string>
#include <vector>

#include "engine/Event.h"
#include "model/Fwd.h"

namespace cw {

class GameContext;

// What the play tab shows for the stage the season is in, and what its controls do. The tab's
// view copies this into widgets and redraws on OnChanged; it decides nothing itself.
class PlayTabModel {
public:
    enum class Panel { None, RegularSeason, Playoffs, NoGame, Waiting, FreeAgency };
    enum class Controls { None, Simulate, Skip };

    // One side of the match or series: empty texts when the league does not hold the team.
    struct Side {
        std::string name;
        std::string logo;
    };

    explicit PlayTabModel(GameContext& context);

    // Rereads the game and raises OnChanged. Reading never moves the season on.
    void Refresh();
    engine::Event<> OnChanged;

    Panel ShownPanel() const { return _panel; }
    Controls ShownControls() const { return _controls; }

    // The user's next league match (regular-season panel).
    const std::string& WeekText() const { return _weekText; }
    // Both panels' teams: the match's sides, or the series' sides.
    const Side& Home() const { return _home; }
    const Side& Away() const { return _away; }

    // The user's series (playoff panel): the score in words and, per game of the configured
    // series length, the logo of its winner (empty while the game is unplayed).
    const std::string& SeriesText() const { return _seriesText; }
    const std::vector<std::string>& GameWinnerLogos() const { return _gameWinnerLogos; }

    // "Series is tied at 2-2", "Harriers leads series 3-1", "Harriers won series 4-1".
    static std::string SeriesText(const std::string& homeName, const std::string& awayName,
                                  int homeWins, int awayWins, int winsNeeded);

    // The match preparation control needs the preparation screen in the scene.
    bool CanPrepareMatch() const;
    bool CanSave() const { return true; }
    // The staff control opens the four posts over the menu, in any stage.
    bool CanOpenStaff() const;

    // The warning while the user's planned minutes leave the rotation short (empty otherwise),
    // with its control: the rotation screen's auto-assignment.
    bool MinutesWarningShown() const { return !_minutesWarning.empty(); }
    const std::string& MinutesWarningText() const { return _minutesWarning; }
    void PressAutoAssignMinutes();

    // The run of weeks to the end of the stage ("Simulate to the playoffs"), beside the week
    // control; hidden off-season and disabled while a run or a week is under way.
    bool SimulateAheadShown() const { return !_simulateAheadText.empty(); }
    bool CanSimulateAhead() const;
    const std::string& SimulateAheadText() const { return _simulateAheadText; }
    void PressSimulateAhead();

    void PressPrepareMatch();
    // The simulate and skip controls both advance the season.
    void PressAdvance();
    void PressSave();
    void PressStaff();

private:
    void ShowRegularSeason();
    void ShowPlayoffs();
    void ShowStage();
    Side SideOf(int teamID) const;
    void Clear();

    GameContext& _context;
    Panel _panel = Panel::None;
    Controls _controls = Controls::None;
    std::string _weekText;
    Side _home;
    Side _away;
    std::string _seriesText;
    std::vector<std::string> _gameWinnerLogos;
    std::string _minutesWarning;
    std::string _simulateAheadText;
};

}  // namespace cw
