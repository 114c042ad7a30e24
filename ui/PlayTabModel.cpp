/*
 * Works out what the play tab shows for the current stage of the season and passes its button
 * presses on to the game's systems. Refresh clears the old state, lets ShowStage choose the panel
 * and controls, adds the minutes warning and the simulate-ahead text, and only then raises
 * OnChanged. ShowRegularSeason and ShowPlayoffs fill in the teams, and SideOf and SeriesText
 * supply the names, logos and score line. The state is a copy, so it is current only as of the
 * last Refresh.
 */
#include "ui/PlayTabModel.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/ConfigManager.h"
#include "core/GameContext.h"
#include "core/GameManager.h"
#include "model/Team.h"
#include "persistence/LocalSaveManager.h"
#include "season/LeagueSystem.h"
#include "season/Match.h"
#include "season/PlayoffMatchup.h"
#include "season/PlayoffSystem.h"
#include "ui/Navigation.h"
#include "ui/PlannedMinutes.h"
#include "ui/PrematchModel.h"
#include "ui/SimulateAhead.h"

namespace cw {

PlayTabModel::PlayTabModel(GameContext& context) : _context(context) {}

void PlayTabModel::Refresh() {
    Clear();
    ShowStage();
    // The minutes matter wherever the user's team has games left to play.
    if (_panel == Panel::RegularSeason || _panel == Panel::Playoffs) {
        if (const TeamPtr team = _context.UserTeam()) {
            _minutesWarning = PlannedMinutes::Of(*team, _context.Rules().Matches().Policy()).warningText;
        }
    }
    _simulateAheadText = SimulateAhead::TextOf(_context.Ahead().Offered());
    OnChanged.Raise();
}

void PlayTabModel::PressAutoAssignMinutes() {
    if (const TeamPtr team = _context.UserTeam()) {
        PlannedMinutes::AutoAssign(*team, _context.Rules().Matches().Policy());
        // Only a real assignment marks the game as unsaved; the refresh below runs either way and
        // recomputes the warning from the new minutes.
        _context.LocalSaves().MarkUnsaved();
    }
    Refresh();
}

bool PlayTabModel::CanSimulateAhead() const {
    return SimulateAheadShown() && !_context.Ahead().IsRunning();
}

void PlayTabModel::PressSimulateAhead() {
    // The condition is checked again at the press, so a press that comes while a run is under way
    // starts nothing.
    if (CanSimulateAhead()) {
        _context.Ahead().StartRun();
    }
}

// Each panel fills only the fields it needs, so everything is reset first; otherwise a playoff
// series text would linger into the off-season.
void PlayTabModel::Clear() {
    _panel = Panel::None;
    _controls = Controls::None;
    _weekText.clear();
    _home = {};
    _away = {};
    _seriesText.clear();
    _gameWinnerLogos.clear();
    _minutesWarning.clear();
    _simulateAheadText.clear();
}

void PlayTabModel::ShowStage() {
    switch (_context.Stage()) {
        case SeasonStage::OffSeason:
            _panel = Panel::FreeAgency;
            return;
        case SeasonStage::RegularSeason:
            // With no next game for the user there is nothing to simulate, so the tab offers Skip
            // instead.
            if (_context.League().HasNextGame(0)) {
                ShowRegularSeason();
            } else {
                _panel = Panel::NoGame;
                _controls = Controls::Skip;
            }
            return;
        case SeasonStage::Playoffs: {
            const PlayoffSystem& playoffs = _context.Playoffs();
            // Being in the playoffs is settled first, which keeps a team that never qualified
            // (NoGame) apart from one whose series has ended (Waiting).
            if (!playoffs.IsTeamInPlayoffs()) {
                _panel = Panel::NoGame;
                _controls = Controls::Skip;
            } else if (playoffs.MyTeamSeriesOver()) {
                _panel = Panel::Waiting;
                _controls = Controls::Skip;
            } else {
                ShowPlayoffs();
            }
            return;
        }
    }
}

void PlayTabModel::ShowRegularSeason() {
    _panel = Panel::RegularSeason;
    _controls = Controls::Simulate;
    const MatchPtr match = _context.League().FindNextGame(_context.Stage(), _context.Week());
    // The panel and controls are already set, so without a match the tab still offers Simulate,
    // with blank teams and no week.
    if (!match) {
        return;
    }
    _weekText = fmt::format("Week {0}", match->GetWeek());
    _home = SideOf(match->GetHomeTeamID());
    _away = SideOf(match->GetAwayTeamID());
}

void PlayTabModel::ShowPlayoffs() {
    _panel = Panel::Playoffs;
    _controls = Controls::Simulate;
    // One empty slot for each possible game, so a best of 7 gives seven. The minimum of 1 also
    // keeps a negative setting from turning into a huge size in the cast.
    _gameWinnerLogos.assign(
        static_cast<size_t>(
            std::max(1, _context.Configuration().GetCurrentConfig().BestOfAmountInPlayoffs)),
        std::string());
    const PlayoffMatchupPtr series = _context.Playoffs().FindNextMatchData();
    if (!series) {
        return;
    }
    _home = SideOf(series->GetHomeTeamID());
    _away = SideOf(series->GetAwayTeamID());
    const auto [homeWins, awayWins] = series->GetSeriesScore();
    _seriesText =
        SeriesText(_home.name, _away.name, homeWins, awayWins, PlayoffMatchup::WinsNeeded());
    const MatchList& games = series->GetMatches();
    // Both bounds are needed, since the series may hold fewer games than there are slots, or more.
    // Skipped games leave their slot empty, so slot i always belongs to game i.
    for (size_t i = 0; i < _gameWinnerLogos.size() && i < games.size(); ++i) {
        if (!games[i] || !games[i]->GetMatchStatus()) {
            continue;
        }
        // Home means the home team of the series, whichever side hosted this game; the logo goes
        // to the other team when it has no win here.
        const bool homeWon = games[i]->GetWinStatForTeam(series->GetHomeTeamID()).first > 0;
        _gameWinnerLogos[i] =
            SideOf(homeWon ? series->GetHomeTeamID() : series->GetAwayTeamID()).logo;
    }
}

PlayTabModel::Side PlayTabModel::SideOf(int teamID) const {
    const TeamPtr team = _context.League().GetTeam(teamID);
    if (!team) {
        return {};
    }
    return {team->GetTeamName(), team->GetTeamLogo()};
}

// The leader's name and wins come first, whichever side he is on: 1 and 4 with 4 needed gives the
// away team "won series 4-1", 2 and 1 gives the home team "leads series 2-1", and 1 and 1 reads
// "Series is tied at 1-1".
std::string PlayTabModel::SeriesText(const std::string& homeName, const std::string& awayName,
                                     int homeWins, int awayWins, int winsNeeded) {
    if (homeWins == awayWins) {
        return fmt::format("Series is tied at {0}-{1}", homeWins, homeWins);
    }
    const bool homeLeads = homeWins > awayWins;
    const int leaderWins = homeLeads ? homeWins : awayWins;
    const int otherWins = homeLeads ? awayWins : homeWins;
    return fmt::format("{0} {1} series {2}-{3}", homeLeads ? homeName : awayName,
                       leaderWins == winsNeeded ? "won" : "leads", leaderWins, otherWins);
}

bool PlayTabModel::CanPrepareMatch() const {
    return PrematchModel::IsAvailable(_context);
}

void PlayTabModel::PressPrepareMatch() {
    PrematchModel::GoToPrematchView(_context);
}

void PlayTabModel::PressAdvance() {
    _context.Game().Advance();
}

void PlayTabModel::PressSave() {
    _context.LocalSaves().SaveGame();
}

// A staff screen that is only built when first opened counts as present, so the button works
// before its canvas exists.
bool PlayTabModel::CanOpenStaff() const {
    return _context.Navigator().HasScreen(CanvasKey::Staff);
}

void PlayTabModel::PressStaff() {
    if (CanOpenStaff()) {
        _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Staff);
    }
}

}  // namespace cw
