/*
 * Decides whether the prospect screen's scout and draft buttons work and carries out their
 * presses. A scout press tests the button and the wallet, then takes the payment, and only then
 * scouts and reports. A draft press makes no pick itself: it raises OnPlayerDrafted and leaves the
 * rest to the subscriber. No state is kept here, so each call asks the player and the game's
 * singletons afresh.
 */
#include "offseason/DraftPlayerActions.h"

#include <fmt/format.h>

#include "core/GameManager.h"
#include "engine/Log.h"
#include "model/Player.h"
#include "offseason/DraftSystem.h"
#include "services/Analytics.h"
#include "services/RemoteConfigManager.h"
#include "ui/CanvasKey.h"
#include "ui/Navigation.h"

namespace cw {

namespace {

// Inclusive limit for the shown fraction: 0.99 leaves the button on, 0.995 turns it off.
constexpr float kScoutingDisabledAbove = 0.99f;
constexpr float kOwnFractionComplete = 1.0f;

// Without a navigator only the screen change is lost; what the caller did before, such as raising
// OnPlayerDrafted, stands.
void OpenScreen(Presentation presentation, CanvasKey key) {
    if (Navigation::Instance == nullptr) {
        engine::Log::Warning(fmt::format("No navigator to open the {} screen", CanvasKeyName(key)));
        return;
    }
    Navigation::Instance->GoToScreen(presentation, key);
}

}  // namespace

bool DraftPlayerActions::IsScoutButtonEnabled(const Player& player) {
    // The own fraction is checked too: a step that cannot add anything must not be paid for.
    return player.GetScoutingPercentage() <= kScoutingDisabledAbove &&
           player.GetPercentageScouted() != kOwnFractionComplete;
}

int DraftPlayerActions::GetScoutCost() {
    return RemoteConfigManager::GetScoutPlayerCost();
}

std::string DraftPlayerActions::GetScoutButtonLabel() {
    return fmt::format("Scout player <color=\"white\">\n{0} <sprite name=\"Gem\">", GetScoutCost());
}

DraftPlayerActions::ScoutResult DraftPlayerActions::PressScoutButton(const PlayerPtr& player) {
    if (!player || !IsScoutButtonEnabled(*player)) {
        return ScoutResult::Unavailable;
    }
    if (GameManager::Instance == nullptr) {
        engine::Log::Warning("No wallet to pay for scouting");
        return ScoutResult::Unavailable;
    }
    // A true result counts as paid, so whatever can refuse the step has to be tested above this
    // line.
    if (!GameManager::Instance->CheckBuyItem(GetScoutCost())) {
        OpenScreen(Presentation::Overlay, CanvasKey::Store);
        return ScoutResult::StoreOpened;
    }
    player->ScoutPlayer();
    Analytics::PlayerScouted(player->GetScoutingPercentage());
    return ScoutResult::Scouted;
}

std::string DraftPlayerActions::GetScoutingPercentageText(const Player& player) {
    // Rounded to the nearest whole number, so 0.996 already reads as 100%.
    return fmt::format("{:.0f}%", player.GetScoutingPercentage() * 100.0f);
}

bool DraftPlayerActions::IsDraftButtonEnabled() {
    // The null test also covers PressDraftButton, which uses Instance without a test of its own
    // once this has returned true.
    return DraftSystem::Instance != nullptr && DraftSystem::Instance->UserNowPicking();
}

void DraftPlayerActions::PressDraftButton(const PlayerPtr& player) {
    if (!player) {
        engine::Log::Warning("No prospect given to draft");
        return;
    }
    if (!IsDraftButtonEnabled()) {
        engine::Log::Warning("The user's team is not on the clock; " + player->GetFullName() +
                             " was not drafted");
        return;
    }
    // A prospect another team took meanwhile must not be reported as drafted by the user.
    const DraftClassPtr& draftClass = DraftSystem::Instance->GetUpcomingDraftClass();
    if (!draftClass || !draftClass->Contains(player)) {
        engine::Log::Warning("No player found with id " + player->GetPlayerID());
        return;
    }
    // The event brings no answer back, so the report and the screen change follow whatever the
    // subscriber did. That is why the prospect has to be checked against the class beforehand.
    OnPlayerDrafted.Raise(player);
    Analytics::PlayerDrafted(player->GetScoutingPercentage());
    OpenScreen(Presentation::Replace, CanvasKey::Draft);
}

}  // namespace cw
