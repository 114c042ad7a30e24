/*
 * Gathers the load errors of the configuration, the start-up league, the name lists and the item
 * database into one list, in which an empty text counts as no problem.
 */
#include "ui/StartupAssetsModel.h"

#include "core/ConfigManager.h"
#include "core/GameContext.h"
#include "core/SquadCreator.h"
#include "economy/ItemDatabase.h"

namespace cw {

void StartupAssetsModel::Refresh(const std::string& leagueError) {
    _problems.clear();
    const auto add = [this](const std::string& problem) {
        if (!problem.empty()) {
            _problems.push_back(problem);
        }
    };
    add(_context.Configuration().GetLoadError());
    add(leagueError);
    add(SquadCreator::FindNameListProblem());
    ItemDatabase& items = _context.Items();
    // An initialized database is not loaded again; its existing report is read.
    if (!items.IsInitialized()) {
        items.InitializeItemDatabase();
    }
    add(items.GetLoadReport().Error);
}

}  // namespace cw
