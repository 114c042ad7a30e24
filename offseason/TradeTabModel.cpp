#include "offseason/TradeTabModel.h"

#include "core/GameContext.h"
#include "engine/Log.h"
#include "model/Player.h"
#include "model/Team.h"
#include "offseason/DraftPick.h"
#include "ui/Navigation.h"
#include "ui/TransitionAnimation.h"

namespace cw {

TradeTabModel::TradeTabModel(GameContext& context) : _context(context) {
    // Offers arrive after the main menu has been refilled for an advance, so the tab would show
    // them one advance late without listening for them itself.
    _subscriptions.push_back(
        Player::OnTradeOfferReceived.Subscribe([this](const PlayerPtr&) { RedrawForUserTeam(); }));
    _subscriptions.push_back(DraftPick::OnTradeOfferReceived.Subscribe(
        [this](const TradeablePtr&) { RedrawForUserTeam(); }));
    // The block is flagged on the player screen, over the menu, which is not refilled when the
    // player screen closes again.
    _subscriptions.push_back(Player::OnTradingBlockStatusChanged.Subscribe(
        [this](const PlayerPtr&) { RedrawForUserTeam(); }));
}

void TradeTabModel::SetDetails(const TeamPtr& team) {
    if (team == nullptr) {
        return;
    }
    _team = team;
    SetPlayersOnTradingBlock(team->GetPlayersFromTeam());
    SetTradeOffers(team->GetAllTradeOffers());
    OnChanged.Raise();
}

void TradeTabModel::RedrawForUserTeam() {
    // Before the first fill there is no tab to redraw.
    if (_team != nullptr) {
        SetDetails(_context.UserTeam());
    }
}

void TradeTabModel::SetPlayersOnTradingBlock(const PlayerList& players) {
    _tradingBlock.clear();
    for (const PlayerPtr& player : players) {
        if (_tradingBlock.size() == kTradingBlockRows) {
            break;
        }
        if (player != nullptr && player->GetTradingBlockStatus()) {
            _tradingBlock.push_back(player);
        }
    }
}

void TradeTabModel::SetTradeOffers(const std::vector<TradeOfferEntry>& offers) {
    _offerCount = offers.size();
    if (_offerRows.size() < offers.size()) {
        _offerRows.resize(offers.size());
    }
    for (size_t i = 0; i < offers.size(); ++i) {
        _offerRows[i].SetTradeOffer(_context, offers[i]);
    }
}

bool TradeTabModel::IsOfferRowShown(size_t row) const {
    return row < _offerCount && row < _offerRows.size() && _offerRows[row].IsShown();
}

std::string TradeTabModel::GetOfferCountText() const {
    return _offerCount > kMostCountedOffers ? std::string(kManyOffersText)
                                            : std::to_string(_offerCount);
}

void TradeTabModel::PressStartNewTrade() {
    _context.Trading().StartNewTrade();
}

void TradeTabModel::PressSearchPlayer() {
    GameContext& context = _context;
    const TeamPtr team = _team;
    context.Transition().StartTransition([&context, team] {
        context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::PlayerSearch, team);
    });
}

void TradeTabModel::PressOffer(size_t row) {
    if (!IsOfferRowShown(row)) {
        engine::Log::Warning("No trade offer is shown in row " + std::to_string(row));
        return;
    }
    // A copy: opening the offer redraws the tab, which refills the rows.
    const TradeOfferItem item = _offerRows[row];
    item.Open(_context, [this] { SetDetails(_context.UserTeam()); });
}

void TradeTabModel::PressDecline(size_t row) {
    if (!IsOfferRowShown(row)) {
        engine::Log::Warning("No trade offer is shown in row " + std::to_string(row));
        return;
    }
    const TradeOfferItem item = _offerRows[row];
    item.Decline(_context);
    SetDetails(_context.UserTeam());
}

}  // namespace cw
