/*
 * Shows a timed warning with the price and the user's gem balance when the store screen cannot be
 * reached.
 */
#include "ui/StoreFallback.h"

#include <fmt/format.h>

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "ui/Notification.h"

namespace cw {

namespace {
constexpr float kShortBalanceSeconds = 2.5f;
}  // namespace

void ExplainShortBalance(GameContext& context, const ScreenAvailability& hasScreen, int price,
                         std::string_view purchase) {
    // An empty function counts as no store; it is tested first because calling one would throw.
    if (hasScreen && hasScreen(CanvasKey::Store)) {
        return;
    }
    context.Notifications().ShowNotification(
        fmt::format("Not enough gems to {}: it costs {}, you have {}", purchase, price,
                    context.Game().GetGems()),
        NotificationType::Warning, kShortBalanceSeconds);
}

}  // namespace cw
