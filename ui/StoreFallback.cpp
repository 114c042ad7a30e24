/*
 * Words the message for a short gem balance and delivers it, either to the store canvas as a
 * GemsNeeded item or, without a store screen, as a warning banner. Both report the balance as it
 * stands at the time of the call.
 */
#include "ui/StoreFallback.h"

#include <fmt/format.h>

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "economy/GemRewards.h"
#include "season/LeagueSystem.h"
#include "ui/Navigation.h"
#include "ui/Notification.h"

namespace cw {

namespace {
constexpr float kShortBalanceSeconds = 2.5f;
}  // namespace

GemsNeeded MakeGemsNeeded(int price, int balance, std::string_view purchase) {
    // The purchase is put in after "To", so it must read as an action, such as "sign this
    // contract". The gem amounts come from the reward constants and follow them when they change.
    return {kGemsNeededTitle,
            fmt::format("To {0} you need {1} gems; you have {2}.\n"
                        "Watch an advert in the store for {3} free gems (once a session), review "
                        "the game there for {4}, or play on: every new season brings {5} gems.",
                        purchase, price, balance, kAdvertGemsReward, kReviewGemsReward,
                        LeagueSystem::kNewSeasonGems)};
}

void ExplainShortBalance(GameContext& context, const ScreenAvailability& hasScreen, int price,
                         std::string_view purchase) {
    // An empty hasScreen counts as having no store.
    if (hasScreen && hasScreen(CanvasKey::Store)) {
        // The store may open only behind the doors: it keeps the message until it is shown.
        Navigation& navigator = context.Navigator();
        if (ui::Canvas* store = navigator.GetCanvas(CanvasKey::Store)) {
            // The cast gives null for a settable that does not take GemsNeeded.
            if (auto* settable = dynamic_cast<ISettable<GemsNeeded>*>(store->GetSettable())) {
                settable->SetDetails(MakeGemsNeeded(price, context.Game().GetGems(), purchase));
            }
        }
        return;
    }
    context.Notifications().ShowNotification(
        fmt::format("Not enough gems to {}: it costs {}, you have {}", purchase, price,
                    context.Game().GetGems()),
        NotificationType::Warning, kShortBalanceSeconds);
}

}  // namespace cw
