/*
 * Builds the list of the user's players whose contracts are running out and turns presses on its
 * rows into a screen change or a departure. Refresh rebuilds every row from the team, through one
 * of two builders chosen by the rule set, and then raises OnChanged. The events subscribed to in
 * the constructor call Refresh again, so the rows follow signings and moves without the press
 * methods updating them. A row index is therefore good only until the next Refresh.
 */
#include "offseason/ResignModel.h"

#include <fmt/format.h>

#include <cmath>
#include <unordered_map>

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "model/Contract.h"
#include "model/Extensions.h"
#include "model/Player.h"
#include "model/RuleSet.h"
#include "model/Team.h"
#include "model/Transactions.h"
#include "offseason/ContractNegotiationsSystem.h"
#include "season/LeagueChronicle.h"
#include "season/LeagueSystem.h"
#include "ui/Navigation.h"

namespace cw {

namespace {

ResignRow MakeRow(const PlayerPtr& player) {
    ResignRow row;
    row.player = player;
    row.portrait = player->GetPlayerPortrait();
    row.name = player->GetFullName();
    row.position = player->GetPosition();
    row.ageText = "Age " + std::to_string(player->GetAge());
    row.ratingText = std::to_string(player->GetRating());
    row.salaryText =
        player->HasContract()
            ? Extensions::ConvertToMonetaryString(player->GetContract().GetYearlySalary())
            : std::string();
    return row;
}

// Exactly one year counts. HasContract is tested first so that the contract of an unattached
// player is not read.
bool OnLastYear(const Player& player) {
    return player.HasContract() && player.GetContract().GetYearsOnContract() == 1;
}

}  // namespace

// The handlers capture this, so they must not outlive the model. They ignore which player the
// event names and rebuild the whole list, which stays empty until the first event or call to
// Refresh.
ResignModel::ResignModel(GameContext& context, ScreenAvailability hasScreen)
    : _context(context), _hasScreen(std::move(hasScreen)) {
    _subscriptions.push_back(
        Player::OnPlayerContractSigned.Subscribe([this](const PlayerPtr&) { Refresh(); }));
    _subscriptions.push_back(
        Player::OnPlayerTeamChanged.Subscribe([this](const PlayerPtr&) { Refresh(); }));
    _subscriptions.push_back(
        LeagueSystem::OnPlayerLetGo.Subscribe([this](const PlayerPtr&) { Refresh(); }));
    _subscriptions.push_back(
        GameManager::OnPostSeasonStarted.Subscribe([this](SeasonStage, int) { Refresh(); }));
}

bool ResignModel::UserDecides() const {
    return _context.Rules().Contracts().UserDecidesExpiringContracts();
}

std::string_view ResignModel::Caption() const {
    return UserDecides() ? kDecideCaption : kOutcomeCaption;
}

// Clearing comes before the team lookup, so without a team the list ends up empty rather than
// stale, and listeners are still told.
void ResignModel::Refresh() {
    _rows.clear();
    const TeamPtr team = _context.League().GetTeam(_context.Game().GetTeamID());
    if (team) {
        if (UserDecides()) {
            AddDecisionRows(*team);
        } else {
            AddOutcomeRows(*team);
        }
    }
    OnChanged.Raise();
}

void ResignModel::AddDecisionRows(const Team& team) {
    const ContractNegotiationsSystem& talks = _context.Contracts();
    // An empty _hasScreen function counts as the screen being there.
    const bool talksShown = !_hasScreen || _hasScreen(CanvasKey::ContractNegotiations);
    for (const PlayerPtr& player : team.GetPlayersFromTeam()) {
        if (!player || !OnLastYear(*player)) {
            continue;
        }
        ResignRow row = MakeRow(player);
        // Rounded up, so a fractional demand is not cut below what he asks.
        const float asking = std::ceil(talks.GetSalaryDemand(*player));
        row.decisionText = "Asks " + Extensions::ConvertToMonetaryString(asking);
        row.canResign = talksShown;
        // Unlike the re-sign control, this does not depend on the talks' screen, so an expiring
        // player can be let go either way.
        row.canLetGo = true;
        _rows.push_back(std::move(row));
    }
}

void ResignModel::AddOutcomeRows(const Team& team) {
    // The extension logs every re-signing; this season's entries for the user's team say whom
    // it kept and for how long.
    const int season = _context.Game().GetCurrentSeason();
    // Keyed by player ID; if the log holds two matching entries for a player, the later one wins.
    std::unordered_map<std::string, std::string> reSigned;
    for (const Transaction& entry : _context.Chronicle().GetLog()) {
        if (entry.GetKind() == TransactionKind::ReSigning && entry.TeamID == team.GetTeamID() &&
            entry.Season == season) {
            reSigned[entry.PlayerID] = entry.Detail;
        }
    }
    for (const PlayerPtr& player : team.GetPlayersFromTeam()) {
        if (!player) {
            continue;
        }
        const auto kept = reSigned.find(player->GetPlayerID());
        // Tested before the last-year check: a player re-signed for a single year also has one
        // year on his contract and would otherwise be listed as leaving.
        if (kept != reSigned.end() && player->HasContract()) {
            ResignRow row = MakeRow(player);
            row.decisionText = fmt::format("Re-signed: {0}, {1}", row.salaryText, kept->second);
            _rows.push_back(std::move(row));
        } else if (OnLastYear(*player)) {
            ResignRow row = MakeRow(player);
            row.decisionText = std::string(kLeavesText);
            _rows.push_back(std::move(row));
        }
    }
}

// Outcome rows keep canResign false, so a press on them does nothing. The bounds check must stay
// first, since it guards the read of the row.
void ResignModel::PressResign(size_t row) {
    if (row >= _rows.size() || !_rows[row].canResign) {
        return;
    }
    _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::ContractNegotiations,
                                    _rows[row].player);
}

void ResignModel::PressPlayer(size_t row) {
    if (row >= _rows.size() || (_hasScreen && !_hasScreen(CanvasKey::Player))) {
        return;
    }
    _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Player, _rows[row].player);
}

void ResignModel::PressLetGo(size_t row) {
    if (row >= _rows.size() || !_rows[row].canLetGo) {
        return;
    }
    // Held: the let-go event redraws the rows.
    const PlayerPtr player = _rows[row].player;
    // No Refresh is needed here, as the event brings it. Afterwards the same index may name
    // another player or none.
    _context.League().LetPlayerGo(player);
}

}  // namespace cw
