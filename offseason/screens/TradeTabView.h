#pragma once

// The trade tab of the main menu. It registers itself for MainMenuTab::Trade, so the main menu
// builds it, hands it the game, and gives it the user's team whenever the menu is filled
// (ISettable<TeamPtr>).

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "model/Fwd.h"
#include "offseason/TradeTabModel.h"
#include "ui/ISettable.h"
#include "ui/screens/MainMenuTabs.h"

namespace cw::screens {

class PlayerItem;

class TradeTabView final : public QWidget, public ISettable<TeamPtr>, public ContextPage {
    Q_OBJECT

public:
    explicit TradeTabView(QWidget* parent);
    ~TradeTabView() override;

    void AttachContext(GameContext& context) override;
    // The user's team.
    void SetDetails(const TeamPtr& team) override;

    TradeTabModel* Model() const { return _model.get(); }
    const std::vector<PlayerItem*>& TradingBlockRows() const { return _tradingBlockRows; }
    // Each offer row: its text (wrapped, so a long one takes a second line and the list
    // scrolls), the control that opens it and the one that turns it down.
    const std::vector<QPushButton*>& TradeOfferRows() const { return _tradeOfferRows; }
    const std::vector<QLabel*>& TradeOfferTexts() const { return _tradeOfferTexts; }
    const std::vector<QPushButton*>& DeclineButtons() const { return _declineButtons; }
    QLabel* NoPlayersTradingBlockText() const { return _noPlayersTradingBlockText; }
    QLabel* NoTradeOffersText() const { return _noTradeOffersText; }
    QLabel* TradeOfferCountText() const { return _tradeOfferCountText; }
    QPushButton* StartNewTradeButton() const { return _startNewTradeButton; }
    QPushButton* SearchPlayerButton() const { return _searchPlayerButton; }

private:
    void Draw();
    void DrawTradingBlock();
    void DrawTradeOffers();
    QPushButton* OfferRowAt(size_t index);

    std::unique_ptr<TradeTabModel> _model;
    engine::Subscription _changed;
    std::vector<PlayerItem*> _tradingBlockRows;
    QWidget* _tradeOffersRoot;
    QVBoxLayout* _tradeOffersLayout;
    std::vector<QWidget*> _tradeOfferFrames;
    std::vector<QPushButton*> _tradeOfferRows;
    std::vector<QLabel*> _tradeOfferTexts;
    std::vector<QPushButton*> _declineButtons;
    QLabel* _noPlayersTradingBlockText;
    QLabel* _noTradeOffersText;
    QLabel* _tradeOfferCountText;
    QPushButton* _startNewTradeButton;
    QPushButton* _searchPlayerButton;
};

}  // namespace cw::screens
