/*
 * Loads a league from a file for a new game, and writes the league being played to a file. A load
 * reads first and installs only if the read succeeded. Its outcome is kept in a message and two
 * flags, set before OnChanged is raised so that a listener reads the new state. An export leaves
 * them alone and reports through a notification.
 */
#include "ui/LeagueFileModel.h"

#include <fmt/format.h>

#include <filesystem>

#include "core/ConfigManager.h"
#include "core/GameContext.h"
#include "core/GameManager.h"
#include "persistence/CustomLeague.h"
#include "ui/Navigation.h"
#include "ui/Notification.h"

namespace cw {

bool LeagueFileModel::PressStartFromFile(const std::string& path) {
    const league_file::LeagueFileRead read =
        league_file::ReadFile(path, _context.Configuration().GetCurrentConfig());
    if (!read.Ok()) {
        // _fromFile is not touched here, so after an earlier file was taken it stays true beside
        // the refusal.
        _message = read.error;
        _refused = true;
        OnChanged.Raise();
        return false;
    }
    league_file::Install(_context, read.league);
    const std::string name = read.league.name.empty()
                                 ? std::filesystem::path(path).filename().string()
                                 : read.league.name;
    // The stored season number is shown one higher: number 2 reads "season 3", and a league
    // without a season reads "season 1".
    _message = fmt::format("{}: {} teams, season {}{}", name, read.league.teams.size(),
                           read.league.season ? read.league.season->number + 1 : 1,
                           read.league.edited ? " (edited)" : "");
    _refused = false;
    _fromFile = true;
    OnChanged.Raise();
    return true;
}

bool LeagueFileModel::PressExport(const std::string& path) {
    const std::string error = league_file::Export(_context, path);
    if (!error.empty()) {
        _context.Notifications().ShowNotification("The league was not exported: " + error,
                                                  NotificationType::Warning, 4.0f);
        return false;
    }
    _context.Notifications().ShowNotification("League exported to " + path,
                                              NotificationType::Success, 3.0f);
    return true;
}

void LeagueFileModel::PressLeagueEditor() {
    _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::LeagueEditor);
}

void LeagueFileModel::Reset() {
    // A new game's league is the shipped one until a file is chosen, and no edited league.
    _context.Game().SetEditedLeague(false);
    _message = kIdleMessage;
    _refused = false;
    _fromFile = false;
    OnChanged.Raise();
}

}  // namespace cw
