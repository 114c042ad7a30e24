/*
 * Prepares the choices offered before the user's next match and carries out the one pressed. Open
 * works out the pairing and the kind of game, and the texts stay as they are until the next Open.
 * The controls' enabled state is worked out anew at each call from the league, the transition and
 * the recording. The presses raise OnChanged once they have acted.
 */
#include "ui/MatchOptionsModel.h"

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "economy/ForceWinToggle.h"
#include "model/Team.h"
#include "season/LeagueSystem.h"
#include "season/Match.h"
#include "season/PlayoffMatchup.h"
#include "season/PlayoffSystem.h"
#include "services/RemoteConfigManager.h"
#include "ui/Navigation.h"
#include "ui/StoreFallback.h"
#include "ui/TransitionAnimation.h"

namespace cw {

MatchOptionsModel::MatchOptionsModel(GameContext& context) : _context(context), _watch(context) {
    // The handler captures this object, so its subscription is held as a member beside the state
    // it reports on.
    _toggleUpdated = ForceWinToggle::OnForceWinToggleUpdated.Subscribe([this] { OnChanged.Raise(); });
}

void MatchOptionsModel::Open() {
    _context.ForceWin().RefreshLabel();
    LeagueSystem& league = _context.League();
    int home = -1;
    int away = -1;
    PlayoffSystem& playoffs = _context.Playoffs();
    // Both conditions are needed: in the playoffs stage, when IsTeamInPlayoffs is false, the other
    // branch looks for the game and names it.
    if (_context.Stage() == SeasonStage::Playoffs && playoffs.IsTeamInPlayoffs()) {
        _gameType = "Playoff Game";
        if (const PlayoffMatchupPtr series = playoffs.FindNextMatchData()) {
            home = series->GetHomeTeamID();
            away = series->GetAwayTeamID();
        }
    } else {
        _gameType = "League game";
        if (const MatchPtr match = league.FindNextGame(_context.Stage(), _context.Week())) {
            home = match->GetHomeTeamID();
            away = match->GetAwayTeamID();
        }
    }
    // With no match found both ids are still -1. The pairing is left empty unless both teams are
    // found, so half a pairing is not shown.
    const TeamPtr homeTeam = league.GetTeam(home);
    const TeamPtr awayTeam = league.GetTeam(away);
    _matchup = homeTeam != nullptr && awayTeam != nullptr
                   ? awayTeam->GetTeamName() + " @ " + homeTeam->GetTeamName()
                   : std::string();
    OnChanged.Raise();
}

const std::string& MatchOptionsModel::ForceWinText() const {
    return _context.ForceWin().GetForceWinText();
}

bool MatchOptionsModel::ForceWinTicked() const {
    return _context.ForceWin().IsCheckmarkShown();
}

bool MatchOptionsModel::WeekIsRunning() const {
    return _context.League().IsSimulating() || _context.Transition().IsTransitionRunning() ||
           _watch.IsRecording();
}

MatchOptionsModel::Control MatchOptionsModel::SimulateControl() const {
    return {true, !WeekIsRunning(), kSimulateText};
}

MatchOptionsModel::Control MatchOptionsModel::WatchControl() const {
    // Watching also needs the match screen to show the recording on; simulating does not.
    return {true, !WeekIsRunning() && _context.Navigator().HasCanvas(CanvasKey::Match),
            kWatchText};
}

void MatchOptionsModel::PressForceWin() {
    const bool wasSet = _context.Game().GetCurrentForceWinState();
    _context.ForceWin().ToggleForceWin();
    // Only a toggle that did not take is unset both before and after. Buying goes from unset to
    // set and giving back from set to unset, so neither leads to the explanation.
    if (!wasSet && !_context.Game().GetCurrentForceWinState()) {
        // Short of gems the toggle has sent the user to the store; a build without one tells
        // him instead.
        ExplainShortBalance(
            _context, [this](CanvasKey key) { return _context.Navigator().HasCanvas(key); },
            RemoteConfigManager::GetForceWinCost(_context.ServiceHub()), "force a win");
    }
    OnChanged.Raise();
}

void MatchOptionsModel::PressSimulate() {
    // The state is asked again at the press, because a week may have started since the view last
    // drew the control.
    if (!SimulateControl().enabled) {
        return;
    }
    _context.Game().Advance();
    OnChanged.Raise();
}

void MatchOptionsModel::PressWatch() {
    if (!WatchControl().enabled) {
        return;
    }
    _watch.Start();
    OnChanged.Raise();
}

}  // namespace cw
