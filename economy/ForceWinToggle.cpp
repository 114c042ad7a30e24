#include "economy/ForceWinToggle.h"

#include <fmt/format.h>

#include "core/GameManager.h"
#include "engine/Log.h"
#include "season/Match.h"
#include "services/RemoteConfigManager.h"
#include "ui/Navigation.h"
#include "ui/TransitionAnimation.h"

namespace cw {

namespace {

void OpenStore() {
    if (Navigation::Instance == nullptr) {
        engine::Log::Warning("No navigator to open the store");
        return;
    }
    Navigation::Instance->GoToScreen(Presentation::Overlay, CanvasKey::Store);
}

// Without a transition in the scene the store opens at once.
void PlayTransitionToStore() {
    if (TransitionAnimation::Instance == nullptr) {
        OpenStore();
        return;
    }
    TransitionAnimation::Instance->StartTransition(OpenStore);
}

}  // namespace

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
                                RemoteConfigManager::GetForceWinCost());
}

bool ForceWinToggle::FlagIsSet() {
    return GameManager::Instance != nullptr && GameManager::Instance->GetCurrentForceWinState();
}

void ForceWinToggle::ToggleForceWin() {
    if (GameManager::Instance == nullptr) {
        engine::Log::Error("No force win can be bought without a wallet");
        return;
    }
    RefreshLabel();
    const int cost = RemoteConfigManager::GetForceWinCost();
    if (FlagIsSet()) {
        GameManager::Instance->AddToGems(_paidCost.value_or(cost));
        _paidCost.reset();
        GameManager::Instance->SetCurrentForceWinState(false);
    } else if (GameManager::Instance->CheckBuyItem(cost)) {
        _paidCost = cost;
        GameManager::Instance->SetCurrentForceWinState(true);
    } else {
        PlayTransitionToStore();
        OnForceWinToggleUpdated.Raise();
        return;
    }
    _checkmarkImage = FlagIsSet();
    OnForceWinToggleUpdated.Raise();
}

void ForceWinToggle::UpdateForceWinToggle(bool newState) {
    if (GameManager::Instance == nullptr) {
        engine::Log::Error("No game state holds the force-win flag");
        return;
    }
    GameManager::Instance->SetCurrentForceWinState(newState);
    if (!newState) {
        _paidCost.reset();
    }
    _checkmarkImage = newState;
    OnForceWinToggleUpdated.Raise();
}

void ForceWinToggle::CheckWinToggle(const Match& match) {
    if (GameManager::Instance == nullptr ||
        !match.IsMyTeamMatch(GameManager::Instance->GetTeamID())) {
        return;
    }
    UpdateForceWinToggle(false);
}

}  // namespace cw
