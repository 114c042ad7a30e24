/*
 * Turns the user's team and next game into the plain texts and player lists the preparation screen
 * shows, and carries out its controls. Refresh rebuilds that state: it empties the last reading,
 * reads the lineup and the minutes warning if there is a team, then the next game, and raises
 * OnChanged last, so listeners find one consistent reading. The presses that change the team lock
 * the weak pointer stored by the last Refresh and leave things alone once that team is gone. Going
 * on to the game depends on the lineup check made in that same Refresh.
 */
#include "ui/PrematchModel.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "model/Player.h"
#include "model/Team.h"
#include "persistence/LocalSaveManager.h"
#include "season/LeagueSystem.h"
#include "season/Match.h"
#include "season/PlayoffMatchup.h"
#include "season/PlayoffSystem.h"
#include "ui/Navigation.h"
#include "ui/PlannedMinutes.h"
#include "ui/TransitionAnimation.h"

namespace cw {

namespace {

// The first roster player with the highest rating.
PlayerPtr BestPlayer(const Team& team) {
    PlayerPtr best;
    int bestRating = 0;
    for (const PlayerPtr& player : team.GetPlayersFromTeam()) {
        const int rating = player->CalculateRatingForPosition();
        // The null test lets the first player in whatever his rating, and the strict comparison
        // keeps the earlier of two equals: ratings 78, 81, 81 give the second player. An empty
        // roster gives null.
        if (best == nullptr || rating > bestRating) {
            best = player;
            bestRating = rating;
        }
    }
    return best;
}

}  // namespace

PrematchModel::PrematchModel(GameContext& context) : _context(context) {}

bool PrematchModel::IsAvailable(const GameContext& context) {
    return context.Navigator().HasScreen(CanvasKey::Prematch);
}

void PrematchModel::GoToPrematchView(GameContext& context) {
    // The callback holds the context by reference, so the context must outlive the transition. The
    // user's team is looked up when the callback runs.
    context.Transition().StartTransition([&context] {
        context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Prematch,
                                       context.UserTeam());
    });
}

bool PrematchModel::IsUserTeam(const TeamPtr& team) const {
    return team != nullptr && team->GetTeamID() == _context.Game().GetTeamID();
}

void PrematchModel::Refresh() {
    const TeamPtr team = _context.UserTeam();
    _team = team;
    // ReadLineup appends to the bench, so without this clearing a second Refresh would list the
    // bench twice. With no team, the cleared values are what the screen shows.
    _lineup.clear();
    _bench.clear();
    _lineupComplete = false;
    _minutesWarning.clear();
    if (team != nullptr) {
        ReadLineup(*team);
        _minutesWarning = PlannedMinutes::Of(*team, _context.Rules().Matches().Policy()).warningText;
    }
    ReadNextGame();
    OnChanged.Raise();
}

void PrematchModel::ReadLineup(const Team& team) {
    _lineup = team.GetPlayersFromIDs(team.GetLineup());
    for (const PlayerPtr& player : team.GetPlayersFromTeam()) {
        if (std::find(_lineup.begin(), _lineup.end(), player) == _lineup.end()) {
            _bench.push_back(player);
        }
    }
    // Judged before the resize below, which pads a short lineup with nulls and cuts a long one:
    // three players count as incomplete and then show two empty slots, while six would pass if
    // they were cut to five first.
    _lineupComplete = _lineup.size() == static_cast<size_t>(kLineupSlots) &&
                      std::all_of(_lineup.begin(), _lineup.end(),
                                  [](const PlayerPtr& p) { return p != nullptr; });
    _lineup.resize(static_cast<size_t>(kLineupSlots));
}

void PrematchModel::ReadNextGame() {
    const LeagueSystem& league = _context.League();
    const PlayoffSystem& playoffs = _context.Playoffs();
    TeamPtr home;
    TeamPtr away;
    // Both conditions are needed: during the playoffs a team that is not in them takes the league
    // branch instead.
    _playoffGame = _context.Stage() == SeasonStage::Playoffs && playoffs.IsTeamInPlayoffs();
    if (_playoffGame) {
        if (const PlayoffMatchupPtr series = playoffs.FindNextMatchData()) {
            // The venue alternates within a series, so the next game names its own sides.
            const MatchPtr game = series->GetNextMatch();
            // A series without a next match falls back on its own home and away teams.
            home = league.GetTeam(game ? game->GetHomeTeamID() : series->GetHomeTeamID());
            away = league.GetTeam(game ? game->GetAwayTeamID() : series->GetAwayTeamID());
        }
    } else if (!league.GetMatches().empty()) {
        // Asked for the stage and week rather than read from the next-match index, which a new
        // season leaves at the schedule's first match, whoever plays it. Another team's match
        // is never shown as the user's.
        const MatchPtr match = league.FindNextGame(_context.Stage(), _context.Week());
        if (match != nullptr && match->IsMyTeamMatch(_context.Game().GetTeamID())) {
            home = league.GetTeam(match->GetHomeTeamID());
            away = league.GetTeam(match->GetAwayTeamID());
        }
    }
    _gameTypeText = _playoffGame ? kPlayoffGameText : kLeagueGameText;
    // A team that was not found is null here and gives a blank side, which also wipes the side of
    // an earlier reading.
    _home = SideOf(home);
    _away = SideOf(away);
}

PrematchModel::Side PrematchModel::SideOf(const TeamPtr& team) {
    if (team == nullptr) {
        return {};
    }
    Side side;
    side.logo = team->GetTeamLogo();
    side.name = team->GetTeamName();
    side.position = fmt::format("#{0}", team->GetSeed());
    const TeamSeason& season = team->GetCurrentSeasonStats();
    side.record = std::to_string(season.GetWins()) + " - " + std::to_string(season.GetLosses());
    if (const PlayerPtr best = BestPlayer(*team)) {
        side.bestPlayer =
            fmt::format("{0} ({1})", best->GetFullName(), best->CalculateRatingForPosition());
    }
    return side;
}

void PrematchModel::PressAutoAssignMinutes() {
    // The save is marked only if there was a team to change; the Refresh after it works the
    // warning out again from the new minutes.
    if (const TeamPtr team = _team.lock()) {
        PlannedMinutes::AutoAssign(*team, _context.Rules().Matches().Policy());
        _context.LocalSaves().MarkUnsaved();
    }
    Refresh();
}

void PrematchModel::PressSelectAutomatically() {
    if (const TeamPtr team = _team.lock()) {
        team->GenerateLineup();
    }
}

void PrematchModel::PressClear() {
    if (const TeamPtr team = _team.lock()) {
        team->EmptyLineup();
    }
}

void PrematchModel::PressGoToGame() {
    if (_lineupComplete) {
        _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::MatchOptions);
    }
}

}  // namespace cw
