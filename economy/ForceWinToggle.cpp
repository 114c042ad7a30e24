/*
 * Lets the user pay gems to set the game's force-win flag and get them back by toggling again. The
 * flag itself lives in GameManager; the checkmark here is a copy, refreshed after a change made
 * through the toggle and announced with OnForceWinToggleUpdated. A played match of the user's team
 * clears the flag.
 */
#include "economy/ForceWinToggle.h"

#include <fmt/format.h>

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "season/Match.h"
#include "services/RemoteConfigManager.h"
#include "services/Services.h"
#include "ui/Navigation.h"
#include "ui/TransitionAnimation.h"

namespace cw {

ForceWinToggle::ForceWinToggle(GameContext& context) : _context(context) {}

void ForceWinToggle::Awake() {
    _matchPlayedSubscription =
        Match::OnMatchPlayed.Subscribe(
        [this](Match& match, const MatchResult&) { CheckWinToggle(match); });
}

void ForceWinToggle::Start() {
    RefreshLabel();
    _checkmarkImage = FlagIsSet();
    OnForceWinToggleUpdated.Raise();
}

void ForceWinToggle::RefreshLabel() {
    _forceWinText = fmt::format("Force win   <color=\"white\"> {0} <sprite name=\"Gem\">",
                                RemoteConfigManager::GetForceWinCost(_context.ServiceHub()));
}

bool ForceWinToggle::FlagIsSet() const {
    return _context.Game().GetCurrentForceWinState();
}

void ForceWinToggle::PlayTransitionToStore() {
    _context.Transition().StartTransition([&context = _context] {
        context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Store);
    });
}

void ForceWinToggle::ToggleForceWin() {
    GameManager& game = _context.Game();
    RefreshLabel();
    const int cost = RemoteConfigManager::GetForceWinCost(_context.ServiceHub());
    if (FlagIsSet()) {
        // The refund is the price recorded at purchase: with 10 recorded and a current cost of 15,
        // 10 gems come back. The current cost serves only when no price is recorded.
        game.AddToGems(_paidCost.value_or(cost));
        _paidCost.reset();
        game.SetCurrentForceWinState(false);
    } else if (game.CheckBuyItem(cost)) {
        _paidCost = cost;
        game.SetCurrentForceWinState(true);
    } else {
        // A refused purchase leaves the flag and the checkmark unchanged and sends the user to the
        // store.
        PlayTransitionToStore();
        OnForceWinToggleUpdated.Raise();
        return;
    }
    _checkmarkImage = FlagIsSet();
    OnForceWinToggleUpdated.Raise();
}

void ForceWinToggle::UpdateForceWinToggle(bool newState) {
    _context.Game().SetCurrentForceWinState(newState);
    if (!newState) {
        // Clearing the flag this way returns no gems, and forgetting the price keeps it from being
        // refunded on a later toggle.
        _paidCost.reset();
    }
    _checkmarkImage = newState;
    OnForceWinToggleUpdated.Raise();
}

void ForceWinToggle::CheckWinToggle(const Match& match) {
    if (!match.IsMyTeamMatch(_context.Game().GetTeamID())) {
        return;
    }
    UpdateForceWinToggle(false);
}

}  // namespace cw
