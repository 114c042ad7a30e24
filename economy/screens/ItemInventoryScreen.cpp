/*
 * Draws the inventory from an ItemInventoryModel, as a scrolling grid of item cards or as a panel
 * with a text and a spin button when the model asks for it. OnContextAttached creates the model,
 * SetDetails passes it a player or a team, and its change event leads to Redraw, which copies the
 * state into the widgets. Cards are kept and reused between redraws, and each one forwards its
 * assign press by its position in the model's list.
 */
#include "economy/screens/ItemInventoryScreen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "model/Player.h"
#include "offseason/screens/OffSeasonWidgets.h"
#include "ui/screens/PictureBox.h"
#include "ui/screens/RichLabel.h"
#include "ui/screens/ScreenLayout.h"

namespace cw::screens {

namespace {

// Sets both row and column of a card: the position divided by this is the row, the remainder the
// column.
constexpr int kCardColumns = 3;
constexpr double kCardPictureLines = 3.6;

}  // namespace

InventoryGameItem::InventoryGameItem(QWidget* parent)
    : QFrame(parent),
      _picture(new PictureBox(this, kCardPictureLines)),
      _name(new QLabel(this)),
      _boosts(new RichLabel(this)),
      _gamesRemaining(new RichLabel(this)),
      _amount(new QLabel(this)),
      _assignButton(new QPushButton(QStringLiteral("Assign"), this)) {
    setProperty("role", "card");
    auto* layout = new QHBoxLayout(this);
    // Made without a parent; addLayout below hands it to the card's layout, which then owns it.
    // The same goes for the column of texts.
    auto* pictureColumn = new QVBoxLayout();
    pictureColumn->addWidget(_picture);
    _amount->setObjectName(QStringLiteral("amountText"));
    _amount->setProperty("role", "rating");
    _amount->setAlignment(Qt::AlignCenter);
    pictureColumn->addWidget(_amount);
    // Takes the spare height, so the picture and amount stay at the top beside a taller column of
    // texts.
    pictureColumn->addStretch(1);
    layout->addLayout(pictureColumn);
    auto* texts = new QVBoxLayout();
    _name->setObjectName(QStringLiteral("itemNameText"));
    _name->setProperty("role", "heading");
    _name->setWordWrap(true);
    _boosts->setObjectName(QStringLiteral("boostsText"));
    _gamesRemaining->setObjectName(QStringLiteral("gamesRemainingText"));
    _gamesRemaining->setProperty("role", "summary");
    _assignButton->setObjectName(QStringLiteral("assignButton"));
    texts->addWidget(_name);
    texts->addWidget(_boosts);
    texts->addWidget(_gamesRemaining);
    texts->addStretch(1);
    texts->addWidget(_assignButton);
    layout->addLayout(texts, 1);
}

// Sets each text, the picture and both visibilities on every call, because a reused card still
// holds the item it showed before.
void InventoryGameItem::SetItem(const InventoryCard& card) {
    _picture->SetPicture(card.image);
    _name->setText(QString::fromStdString(card.name));
    _boosts->SetMarkup(card.boosts);
    _gamesRemaining->SetMarkup(card.gamesRemaining);
    _amount->setVisible(card.amountShown);
    _amount->setText(QString::fromStdString(card.amountText));
    _assignButton->setVisible(card.assignShown);
}

// Members are initialised in the order of their declaration, not of this list, so _noItemsArea has
// to be declared before _noItemsText, which takes it as its parent. _cardRoot and _cardLayout
// start without a parent and get their owners below, from the scroll area and the root layout.
ItemInventoryScreen::ItemInventoryScreen(QWidget* parent)
    : ScreenCanvas(CanvasKey::ItemInventory, parent),
      _modeText(new QLabel(this)),
      _itemsArea(new QScrollArea(this)),
      _cardRoot(new QWidget()),
      _cardLayout(new QGridLayout()),
      _noItemsArea(new QFrame(this)),
      _noItemsText(new QLabel(_noItemsArea)),
      _spinButton(new RichButton(this)) {
    setObjectName(QStringLiteral("inventoryScreen"));
    auto* layout = new QVBoxLayout(this);
    AddScreenTitle(layout, this, "inventoryTitle", QStringLiteral("Inventory"));
    _modeText->setObjectName(QStringLiteral("inventoryModeText"));
    _modeText->setProperty("role", "subtitle");
    _modeText->setAlignment(Qt::AlignCenter);
    layout->addWidget(_modeText);

    _itemsArea->setObjectName(QStringLiteral("inventoryItemsArea"));
    // The cast holds because the initialiser list created this object as a QScrollArea.
    auto* scroll = static_cast<QScrollArea*>(_itemsArea);
    _cardRoot->setObjectName(QStringLiteral("inventoryCardRoot"));
    _cardLayout->setSpacing(10);
    _cardLayout->setContentsMargins(0, 0, 0, 0);
    // Cards keep their own height; the space below the last row stays empty.
    auto* rootLayout = new QVBoxLayout(_cardRoot);
    rootLayout->setContentsMargins(0, 0, 0, 0);
    rootLayout->addLayout(_cardLayout);
    rootLayout->addStretch(1);
    scroll->setWidget(_cardRoot);
    // Lets the card root follow the width of the visible area. With the horizontal bar switched
    // off, a root wider than that would leave cards out of reach.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(_itemsArea, 1);

    _noItemsArea->setObjectName(QStringLiteral("inventoryNoItemsArea"));
    _noItemsArea->setProperty("role", "card");
    auto* empty = new QVBoxLayout(_noItemsArea);
    _noItemsText->setObjectName(QStringLiteral("inventoryNoItemsText"));
    _noItemsText->setWordWrap(true);
    _noItemsText->setAlignment(Qt::AlignCenter);
    empty->addStretch(1);
    empty->addWidget(_noItemsText);
    // Moved from the screen into the empty panel, so it shows and hides together with it.
    _spinButton->setParent(_noItemsArea);
    _spinButton->setObjectName(QStringLiteral("inventorySpinButton"));
    _spinButton->setProperty("role", "store");
    empty->addWidget(_spinButton, 0, Qt::AlignCenter);
    empty->addStretch(1);
    // Has the same stretch as the card area. A hidden widget takes no room in the layout, so
    // whichever of the two is shown gets the free height.
    layout->addWidget(_noItemsArea, 1);
    // Hidden until the first Redraw applies the model's choice.
    _noItemsArea->hide();
}

ItemInventoryScreen::~ItemInventoryScreen() = default;

// The model needs the context, so it is made here and not in the constructor. This has to run
// before either SetDetails, since both use _model without a check.
void ItemInventoryScreen::OnContextAttached() {
    _model = std::make_unique<ItemInventoryModel>(Context());
    _modelChanged = _model->OnChanged.Subscribe([this] { Redraw(); });
    ItemInventoryModel* model = _model.get();
    connect(_spinButton, &QPushButton::clicked, this, [model] { model->PressSpin(); });
}

// Nothing is redrawn here directly; the widgets change when the model raises OnChanged.
void ItemInventoryScreen::SetDetails(const PlayerPtr& player) {
    _model->SetDetails(player);
}

void ItemInventoryScreen::SetDetails(const TeamPtr& team) {
    _model->SetDetails(team);
}

void ItemInventoryScreen::Redraw() {
    const ItemInventoryModel& model = *_model;
    if (model.IsEquipMode()) {
        // The player is read in equip mode only; the other branch does not touch it.
        QString text = QStringLiteral("Choose an item for %1")
                           .arg(QString::fromStdString(model.GetPlayer()->GetFullName()));
        if (model.IsFilterActive()) {
            // Given a bare pointer, fromLatin1 reads up to a null character, so the type's name
            // must end in one.
            text += QStringLiteral("  ·  %1 only")
                        .arg(QString::fromLatin1(ItemTypeName(model.GetTypeFilter()).data()));
        }
        _modeText->setText(text);
    } else {
        _modeText->setText(QStringLiteral("Everything you own"));
    }
    _itemsArea->setVisible(model.IsItemsAreaShown());
    _noItemsArea->setVisible(model.IsNoItemsAreaShown());
    _spinButton->SetMarkup(model.GetSpinText());
    _noItemsText->setText(QString::fromStdString(model.GetNoItemsText()));
    const auto& cards = model.GetCards();
    // Adds only the cards that are lacking and never removes one. Going from 2 items to 5 creates
    // cards 2, 3 and 4, and card 4 lands in row 1, column 1, as 4 / 3 is 1 with remainder 1.
    while (_cards.size() < cards.size()) {
        auto* card = new InventoryGameItem(_cardRoot);
        // Taken before the card is appended, so it equals the card's place in _cards. The press
        // handler keeps this position, not the item, and so acts on whatever the model lists there
        // at that time.
        const size_t index = _cards.size();
        card->setObjectName(QStringLiteral("inventoryCard%1").arg(index));
        ItemInventoryModel* modelPointer = _model.get();
        connect(card->AssignButton(), &QPushButton::clicked, this,
                [modelPointer, index] { modelPointer->PressAssign(index); });
        _cardLayout->addWidget(card, static_cast<int>(index) / kCardColumns,
                               static_cast<int>(index) % kCardColumns);
        _cards.push_back(card);
    }
    // Runs over the widgets rather than the items, so spare ones are hidden: if 5 items shrink to
    // 2, cards 2 to 4 disappear but stay ready for reuse.
    for (size_t i = 0; i < _cards.size(); ++i) {
        _cards[i]->setVisible(i < cards.size());
        if (i < cards.size()) {
            _cards[i]->SetItem(cards[i]);
        }
    }
}

void ItemInventoryScreen::resizeEvent(QResizeEvent* event) {
    ScreenCanvas::resizeEvent(event);
    // Applied again on each resize, after the base class has handled the event.
    ApplyScreenMargins(this);
}

COURTWISE_REGISTER_SCREEN(CanvasKey::ItemInventory, ItemInventoryScreen)

}  // namespace cw::screens
