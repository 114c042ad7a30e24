#pragma once

#include <string>

#include "engine/Event.h"
#include "model/Fwd.h"

namespace cw {

class GameContext;
class Player;

// What the prospect screen's scout and draft buttons show and do. The screen draws from these
// and forwards the presses; the decisions (enabled, price, payment, order of the actions) stay
// here, outside the toolkit.
class DraftPlayerActions {
public:
    // Raised by the draft button with the prospect the screen shows; the draft system answers.
    static inline engine::Event<const PlayerPtr&> OnPlayerDrafted;

    enum class ScoutResult {
        // Paid and scouted: the screen draws itself again for the same prospect.
        Scouted,
        // The balance could not cover the price: nothing paid, the store is open.
        StoreOpened,
        // The button was not usable (fully scouted or no prospect): nothing happened.
        Unavailable,
    };

    // The fraction the draft screens show the prospect with: his own, raised by the hired
    // scout's bonus.
    static float GetShownFraction(const GameContext& context, const Player& player);
    // Enabled while the shown fraction is at most 0.99 and the prospect can still be scouted.
    static bool IsScoutButtonEnabled(const GameContext& context, const Player& player);
    // The price read now from the remote configuration ("scoutplayer_cost", default 2).
    static int GetScoutCost(const GameContext& context);
    // "Scout player <color="white">\n{0} <sprite name="Gem">" with the price.
    static std::string GetScoutButtonLabel(const GameContext& context);
    // Pays the price, scouts one step and reports "player_scouted" with the fraction after the
    // step; opens the store as an overlay when the balance is short.
    static ScoutResult PressScoutButton(GameContext& context, const PlayerPtr& player);

    // The shown fraction as a whole percentage, "35%".
    static std::string GetScoutingPercentageText(const GameContext& context, const Player& player);

    // Enabled only while the user's team is on the clock.
    static bool IsDraftButtonEnabled(const GameContext& context);
    // Raises OnPlayerDrafted, reports "player_drafted" with the shown fraction, then opens the
    // draft screen. Does nothing (logged) while the button is disabled or when the prospect is no
    // longer in the class.
    static void PressDraftButton(GameContext& context, const PlayerPtr& player);
};

}  // namespace cw
