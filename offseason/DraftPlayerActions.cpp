/*
 * Carries out the scout and draft buttons for a prospect, and supplies their labels and enabled
 * states. Each press repeats its button's own check, so a stale screen cannot act on an outdated
 * state. Scouting goes through the purchase, then the player, then the event report. Drafting only
 * announces the choice and returns to the draft screen; the draft class is not changed here.
 */
#include "offseason/DraftPlayerActions.h"

#include <fmt/format.h>

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "engine/Log.h"
#include "model/Player.h"
#include "offseason/DraftSystem.h"
#include "offseason/ScoutingRanges.h"
#include "services/Analytics.h"
#include "services/RemoteConfigManager.h"
#include "services/Services.h"
#include "ui/CanvasKey.h"
#include "ui/Navigation.h"

namespace cw {

namespace {

constexpr float kScoutingDisabledAbove = 0.99f;
constexpr float kOwnFractionComplete = 1.0f;

}  // namespace

// Includes the bonus of the current staff, so the shown fraction can differ from the player's own
// and change when the staff does.
float DraftPlayerActions::GetShownFraction(const GameContext& context, const Player& player) {
    return player.GetScoutingPercentage(Extensions::GetScoutBonus(context.Staff()));
}

bool DraftPlayerActions::IsScoutButtonEnabled(const GameContext& context, const Player& player) {
    // The own fraction is checked too: a step that cannot add anything must not be paid for.
    return GetShownFraction(context, player) <= kScoutingDisabledAbove &&
           player.GetPercentageScouted() != kOwnFractionComplete;
}

int DraftPlayerActions::GetScoutCost(const GameContext& context) {
    return RemoteConfigManager::GetScoutPlayerCost(context.ServiceHub());
}

std::string DraftPlayerActions::GetScoutButtonLabel(const GameContext& context) {
    return fmt::format("Scout player <color=\"white\">\n{0} <sprite name=\"Gem\">",
                       GetScoutCost(context));
}

DraftPlayerActions::ScoutResult DraftPlayerActions::PressScoutButton(GameContext& context,
                                                                     const PlayerPtr& player) {
    if (!player || !IsScoutButtonEnabled(context, *player)) {
        return ScoutResult::Unavailable;
    }
    // Comes after the availability check, so a disabled button never reaches the purchase. When it
    // is refused, the store opens over the screen and the player stays unscouted.
    if (!context.Game().CheckBuyItem(GetScoutCost(context))) {
        context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Store);
        return ScoutResult::StoreOpened;
    }
    player->ScoutPlayer();
    // Read again after the scouting step, so the report carries the new fraction.
    context.Events().PlayerScouted(GetShownFraction(context, *player));
    return ScoutResult::Scouted;
}

std::string DraftPlayerActions::GetScoutingPercentageText(const GameContext& context,
                                                          const Player& player) {
    // Rounded to a whole percent: 0.256 is shown as 26%.
    return fmt::format("{:.0f}%", GetShownFraction(context, player) * 100.0f);
}

bool DraftPlayerActions::IsDraftButtonEnabled(const GameContext& context) {
    return context.Draft().UserNowPicking();
}

void DraftPlayerActions::PressDraftButton(GameContext& context, const PlayerPtr& player) {
    if (!player) {
        engine::Log::Warning("No prospect given to draft");
        return;
    }
    if (!IsDraftButtonEnabled(context)) {
        engine::Log::Warning("The user's team is not on the clock; " + player->GetFullName() +
                             " was not drafted");
        return;
    }
    // A prospect another team took meanwhile must not be reported as drafted by the user.
    const DraftClassPtr& draftClass = context.Draft().GetUpcomingDraftClass();
    // The class pointer may be null, so it is tested before the lookup.
    if (!draftClass || !draftClass->Contains(player)) {
        engine::Log::Warning("No player found with id " + player->GetPlayerID());
        return;
    }
    // Raised only once all the checks have passed, so subscribers get a non-null prospect who is
    // still in the class while the user is picking.
    OnPlayerDrafted.Raise(player);
    context.Events().PlayerDrafted(GetShownFraction(context, *player));
    context.Navigator().GoToScreen(Presentation::Replace, CanvasKey::Draft);
}

}  // namespace cw
