#pragma once

#include <string>
#include <vector>

#include "engine/Event.h"
#include "model/Fwd.h"
#include "offseason/TradingSystem.h"

namespace cw {

class GameContext;

// The trade tab of the main menu: the user's trading block, the offers the computer-run teams
// have made him, and the controls that start a trade or search the league's players. The rows
// are redrawn with every fill of the main menu and whenever an offer arrives.
class TradeTabModel {
public:
    static constexpr size_t kTradingBlockRows = 5;
    // More offers than this are counted as "9+".
    static constexpr size_t kMostCountedOffers = 9;
    static constexpr const char* kManyOffersText = "9+";
    static constexpr const char* kNoPlayersTradingBlockText = "No players on the trading block";
    static constexpr const char* kNoTradeOffersText = "No trade offers yet";

    explicit TradeTabModel(GameContext& context);
    TradeTabModel(const TradeTabModel&) = delete;
    TradeTabModel& operator=(const TradeTabModel&) = delete;

    engine::Event<> OnChanged;

    // The user's team.
    void SetDetails(const TeamPtr& team);

    // The first players of the roster whose trading-block flag is set, at most one per row.
    const PlayerList& GetTradingBlock() const { return _tradingBlock; }
    bool IsNoPlayersTextShown() const { return _tradingBlock.empty(); }

    // The offer rows made so far; a row beyond the offers, or one whose offer no longer
    // resolves on both sides, is hidden.
    const std::vector<TradeOfferItem>& GetOfferRows() const { return _offerRows; }
    bool IsOfferRowShown(size_t row) const;
    bool IsNoOffersTextShown() const { return _offerCount == 0; }
    bool IsOfferCountShown() const { return _offerCount > 0; }
    std::string GetOfferCountText() const;

    void PressStartNewTrade();
    // Behind the screen transition, the player search opens over the menu.
    void PressSearchPlayer();
    // Loads the offer of that row into the trade screen, where the partner accepts it as it is.
    void PressOffer(size_t row);
    // Turns the offer of that row down; the tab is drawn again without it.
    void PressDecline(size_t row);

private:
    void SetPlayersOnTradingBlock(const PlayerList& players);
    void SetTradeOffers(const std::vector<TradeOfferEntry>& offers);
    void RedrawForUserTeam();

    GameContext& _context;
    TeamPtr _team;
    PlayerList _tradingBlock;
    std::vector<TradeOfferItem> _offerRows;
    size_t _offerCount = 0;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace cw
