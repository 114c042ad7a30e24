#include "offseason/screens/TradeTabView.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>

#include "ui/screens/PlayerItem.h"
#include "ui/screens/ScreenLayout.h"

namespace cw::screens {

namespace {

QLabel* AddHeading(QBoxLayout* layout, QWidget* parent, const char* text) {
    auto* heading = new QLabel(QString::fromLatin1(text), parent);
    heading->setProperty("role", "heading");
    layout->addWidget(heading);
    return heading;
}

// The text wraps, so a long note grows downwards instead of widening its column.
QLabel* AddNote(QBoxLayout* layout, QWidget* parent, const char* name, const char* text) {
    auto* note = new QLabel(QString::fromLatin1(text), parent);
    note->setObjectName(QString::fromLatin1(name));
    note->setProperty("role", "subtitle");
    note->setWordWrap(true);
    layout->addWidget(note);
    return note;
}

}  // namespace

TradeTabView::TradeTabView(QWidget* parent) : QWidget(parent), _tradeOffersRoot(new QWidget()) {
    setObjectName(QStringLiteral("tradeTab"));
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);

    QVBoxLayout* block = AddCardColumn(columns, this, 3);
    AddHeading(block, this, "Trading block");
    for (size_t i = 0; i < TradeTabModel::kTradingBlockRows; ++i) {
        auto* row = new PlayerItem(this);
        row->setObjectName(QStringLiteral("tradingBlockRow%1").arg(i));
        // The block shows names and ratings only.
        row->Portrait()->hide();
        row->hide();
        block->addWidget(row);
        _tradingBlockRows.push_back(row);
    }
    _noPlayersTradingBlockText = AddNote(block, this, "noPlayersTradingBlockText",
                                         TradeTabModel::kNoPlayersTradingBlockText);
    block->addStretch(1);

    QVBoxLayout* offers = AddCardColumn(columns, this, 6);
    auto* offersTitle = new QHBoxLayout();
    AddHeading(offersTitle, this, "Trade offers");
    _tradeOfferCountText = new QLabel(this);
    _tradeOfferCountText->setObjectName(QStringLiteral("tradeOfferCountText"));
    _tradeOfferCountText->setProperty("role", "rating");
    offersTitle->addWidget(_tradeOfferCountText);
    offersTitle->addStretch(1);
    offers->addLayout(offersTitle);
    _noTradeOffersText =
        AddNote(offers, this, "noTradeOffersText", TradeTabModel::kNoTradeOffersText);
    _tradeOffersRoot->setObjectName(QStringLiteral("tradeOffersRoot"));
    _tradeOffersLayout = new QVBoxLayout(_tradeOffersRoot);
    _tradeOffersLayout->setContentsMargins(0, 0, 0, 0);
    _tradeOffersLayout->setSpacing(3);
    _tradeOffersLayout->addStretch(1);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(_tradeOffersRoot);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    offers->addWidget(scroll, 1);

    QVBoxLayout* controls = AddCardColumn(columns, this, 2);
    AddHeading(controls, this, "Trade");
    controls->setSpacing(12);
    _startNewTradeButton = AddPageButton(controls, this, "startNewTradeButton", "New trade");
    _searchPlayerButton = AddPageButton(controls, this, "searchPlayerButton", "Search players");
    controls->addStretch(1);
}

TradeTabView::~TradeTabView() = default;

void TradeTabView::AttachContext(GameContext& context) {
    _model = std::make_unique<TradeTabModel>(context);
    _changed = _model->OnChanged.Subscribe([this] { Draw(); });
    // Connected here and not in the constructor because the handlers dereference _model. A second
    // call would connect the buttons twice.
    connect(_startNewTradeButton, &QPushButton::clicked, this,
            [this] { _model->PressStartNewTrade(); });
    connect(_searchPlayerButton, &QPushButton::clicked, this,
            [this] { _model->PressSearchPlayer(); });
}

void TradeTabView::SetDetails(const TeamPtr& team) {
    // A team given before AttachContext is dropped, not remembered. Nothing is drawn here either:
    // the tab changes only when the model raises OnChanged.
    if (_model != nullptr) {
        _model->SetDetails(team);
    }
}

void TradeTabView::Draw() {
    DrawTradingBlock();
    DrawTradeOffers();
}

void TradeTabView::DrawTradingBlock() {
    const PlayerList& players = _model->GetTradingBlock();
    // With two players, rows 0 and 1 are filled and shown and the rest are hidden. Players beyond
    // the fixed number of rows do not appear.
    for (size_t i = 0; i < _tradingBlockRows.size(); ++i) {
        if (i >= players.size()) {
            _tradingBlockRows[i]->hide();
            continue;
        }
        _tradingBlockRows[i]->SetPlayerDetails(players[i], PlayerItem::Link::None,
                                               PlayerItem::Position::Hidden);
        _tradingBlockRows[i]->show();
    }
    _noPlayersTradingBlockText->setVisible(_model->IsNoPlayersTextShown());
}

QPushButton* TradeTabView::OfferRowAt(size_t index) {
    while (_tradeOfferRows.size() <= index) {
        const size_t at = _tradeOfferRows.size();
        auto* frame = new QFrame(_tradeOffersRoot);
        frame->setObjectName(QStringLiteral("tradeOfferFrame%1").arg(at));
        frame->setProperty("role", "row");
        auto* row = new QHBoxLayout(frame);
        row->setContentsMargins(6, 4, 6, 4);
        auto* text = new QLabel(frame);
        text->setObjectName(QStringLiteral("tradeOfferText%1").arg(at));
        text->setWordWrap(true);
        text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        row->addWidget(text, 1);
        auto* open = new QPushButton(QStringLiteral("View"), frame);
        open->setObjectName(QStringLiteral("tradeOfferRow%1").arg(at));
        connect(open, &QPushButton::clicked, this, [this, at] { _model->PressOffer(at); });
        row->addWidget(open);
        auto* decline = new QPushButton(QStringLiteral("Turn down"), frame);
        decline->setObjectName(QStringLiteral("declineOfferButton%1").arg(at));
        decline->setProperty("role", "secondary");
        connect(decline, &QPushButton::clicked, this, [this, at] { _model->PressDecline(at); });
        row->addWidget(decline);
        frame->hide();
        _tradeOffersLayout->insertWidget(_tradeOffersLayout->count() - 1, frame);
        _tradeOfferFrames.push_back(frame);
        _tradeOfferRows.push_back(open);
        _tradeOfferTexts.push_back(text);
        _declineButtons.push_back(decline);
    }
    return _tradeOfferRows[index];
}

void TradeTabView::DrawTradeOffers() {
    const std::vector<TradeOfferItem>& offers = _model->GetOfferRows();
    for (size_t i = 0; i < offers.size(); ++i) {
        OfferRowAt(i);
        _tradeOfferTexts[i]->setText(QString::fromStdString(offers[i].GetText()));
        _tradeOfferTexts[i]->setToolTip(_tradeOfferTexts[i]->text());
        _tradeOfferFrames[i]->setVisible(_model->IsOfferRowShown(i));
    }
    for (size_t i = offers.size(); i < _tradeOfferFrames.size(); ++i) {
        _tradeOfferFrames[i]->hide();
    }
    _noTradeOffersText->setVisible(_model->IsNoOffersTextShown());
    _tradeOfferCountText->setVisible(_model->IsOfferCountShown());
    _tradeOfferCountText->setText(QString::fromStdString(_model->GetOfferCountText()));
}

COURTWISE_REGISTER_MAIN_MENU_TAB(MainMenuTab::Trade, TradeTabView)

}  // namespace cw::screens
