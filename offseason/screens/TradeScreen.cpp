#include "offseason/screens/TradeScreen.h"

#include <QColor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/screens/PictureBox.h"
#include "ui/screens/RichLabel.h"
#include "ui/screens/ScreenLayout.h"
#include "ui/screens/ScreenActions.h"

namespace cw::screens {

namespace {

// Slot i goes to grid row i / kSlotColumns and column i % kSlotColumns. With 1 column the slots
// stack, slot 3 at row 3, column 0; with 2 columns slot 3 would sit at row 1, column 1.
constexpr int kSlotColumns = 1;
constexpr double kPortraitLines = 2.2;

// Takes the base QLayout, so rows and columns can both use it. The label is appended at the end,
// which makes the order of calls the order on screen. Without a role the property stays unset.
QLabel* AddLabel(QWidget* parent, QLayout* layout, const char* name, const char* role = nullptr) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    if (role != nullptr) {
        label->setProperty("role", role);
    }
    // Presses on the texts belong to the overlay that holds them.
    label->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    layout->addWidget(label);
    return label;
}

// The button expands both ways, so buttons added to the same row divide the slot between them.
// Name and text are read as Latin-1, so other characters would come out wrong.
QPushButton* AddMenuButton(QWidget* parent, QLayout* layout, const char* name, const char* text) {
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(button);
    return button;
}

// fromStdString reads the model's text as UTF-8, so names with accents come through, unlike the
// Latin-1 literals used in the helpers above.
void SetText(QLabel* label, const std::string& text) {
    label->setText(QString::fromStdString(text));
}

// The channels are passed on as fractions, so each is expected between 0 and 1.
QColor ToQColor(ui::Color color) {
    return QColor::fromRgbF(color.r, color.g, color.b, color.a);
}

}  // namespace

// --- Slot ---

TradeAssetSlotWidget::TradeAssetSlotWidget(QWidget* parent, TradeScreenModel& model, int teamIndex,
                                           int slot)
    : QFrame(parent),
      _model(model),
      _teamIndex(teamIndex),
      _slot(slot),
      _pages(new QStackedWidget(this)) {
    setProperty("role", "row");
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_pages);

    _emptyAssetOverlay = new QWidget(_pages);
    _emptyAssetOverlay->setObjectName(QStringLiteral("emptyAssetOverlay"));
    auto* emptyLayout = new QVBoxLayout(_emptyAssetOverlay);
    emptyLayout->setContentsMargins(0, 0, 0, 0);
    _addAssetButton = AddMenuButton(_emptyAssetOverlay, emptyLayout, "addAssetButton", "+  Add");
    _addAssetButton->setProperty("role", "slot");
    // QStackedWidget makes the first page added its current one, so a slot looks empty until its
    // first Draw.
    _pages->addWidget(_emptyAssetOverlay);
    // The three builders add their pages to _pages and also set the label and button members. They
    // have to run before the connections below, which use the buttons they create.
    _playerAssetOverlay = BuildPlayerOverlay();
    _pickAssetOverlay = BuildPickOverlay();
    _buttonOverlay = BuildButtonOverlay();

    // Each handler only reports side and slot to the model; the visible page changes when the
    // model's change event causes the next Draw. Player and pick overlays both send PressAsset, so
    // the model has to tell from the slot which kind was pressed.
    connect(_addAssetButton, &QPushButton::clicked, this,
            [this] { _model.PressAdd(_teamIndex, _slot); });
    connect(_playerAssetOverlay, &QPushButton::clicked, this,
            [this] { _model.PressAsset(_teamIndex, _slot); });
    connect(_pickAssetOverlay, &QPushButton::clicked, this,
            [this] { _model.PressAsset(_teamIndex, _slot); });
    connect(_playerProfileButton, &QPushButton::clicked, this,
            [this] { _model.PressProfile(_teamIndex, _slot); });
    connect(_removeFromTradeButton, &QPushButton::clicked, this,
            [this] { _model.PressRemove(_teamIndex, _slot); });
    connect(_closeOverlayButton, &QPushButton::clicked, this,
            [this] { _model.PressCloseMenu(_teamIndex, _slot); });
}

// The whole overlay is one button with a layout inside, so a press anywhere on the player opens
// the same path. That works only while every child lets mouse events through.
QPushButton* TradeAssetSlotWidget::BuildPlayerOverlay() {
    auto* overlay = new QPushButton(_pages);
    overlay->setObjectName(QStringLiteral("playerAssetOverlay"));
    overlay->setProperty("role", "slot");
    overlay->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* row = new QHBoxLayout(overlay);
    row->setContentsMargins(8, 4, 8, 4);
    _playerPortrait = new PictureBox(overlay, kPortraitLines);
    _playerPortrait->setObjectName(QStringLiteral("playerPortrait"));
    // The portrait is not made by AddLabel, so it needs this attribute set by hand; otherwise it
    // would keep presses from the button.
    _playerPortrait->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    row->addWidget(_playerPortrait);

    // The inner layouts are attached to no widget while they are being filled, so AddLabel is
    // given the overlay as the parent of each label.
    auto* texts = new QVBoxLayout();
    texts->setSpacing(0);
    _nameText = AddLabel(overlay, texts, "nameText");
    auto* details = new QHBoxLayout();
    details->setSpacing(10);
    _positionText = AddLabel(overlay, details, "positionText", "subtitle");
    _ageText = AddLabel(overlay, details, "ageText", "subtitle");
    details->addStretch(1);
    texts->addLayout(details);
    // The name gives way before the other texts do, so a long name never pushes them out.
    _nameText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addLayout(texts, 1);

    auto* contract = new QVBoxLayout();
    contract->setSpacing(0);
    _contractYearlyValueText = AddLabel(overlay, contract, "contractYearlyValueText");
    _contractLengthText = AddLabel(overlay, contract, "contractLengthText", "subtitle");
    _contractYearlyValueText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    _contractLengthText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addLayout(contract);
    row->addSpacing(12);
    _ratingText = AddLabel(overlay, row, "ratingText", "teamTitle");
    _ratingText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    _pages->addWidget(overlay);
    return overlay;
}

// Works like the player overlay with only two texts. The stretch between them pushes the number to
// one edge and the year to the other.
QPushButton* TradeAssetSlotWidget::BuildPickOverlay() {
    auto* overlay = new QPushButton(_pages);
    overlay->setObjectName(QStringLiteral("pickAssetOverlay"));
    overlay->setProperty("role", "slot");
    overlay->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* texts = new QHBoxLayout(overlay);
    texts->setContentsMargins(12, 4, 12, 4);
    _pickNumberText = AddLabel(overlay, texts, "pickNumberText", "rating");
    texts->addStretch(1);
    _pickYearText = AddLabel(overlay, texts, "pickYearText", "subtitle");
    _pages->addWidget(overlay);
    return overlay;
}

// One menu page serves both players and picks. It is a plain widget and not a button, so only its
// three buttons react to a press.
QWidget* TradeAssetSlotWidget::BuildButtonOverlay() {
    auto* overlay = new QWidget(_pages);
    overlay->setObjectName(QStringLiteral("buttonOverlay"));
    auto* row = new QHBoxLayout(overlay);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(6);
    _playerProfileButton = AddMenuButton(overlay, row, "playerProfileButton", "Profile");
    _removeFromTradeButton = AddMenuButton(overlay, row, "removeFromTradeButton", "Remove");
    _closeOverlayButton = AddMenuButton(overlay, row, "closeOverlayButton", "Close");
    _closeOverlayButton->setProperty("role", "secondary");
    _pages->addWidget(overlay);
    return overlay;
}

void TradeAssetSlotWidget::Draw(const TradeAssetSlot& slot) {
    // The page is chosen from kind and menuOpen: a player with menuOpen true shows the button
    // overlay, with menuOpen false the player overlay. The texts are set before the page is
    // switched, so the page comes up with current values. An empty slot returns early because it
    // has no menu; old texts stay on the hidden pages until they are filled again.
    switch (slot.kind) {
        case TradeAssetSlot::Kind::Empty:
            _pages->setCurrentWidget(_emptyAssetOverlay);
            return;
        case TradeAssetSlot::Kind::Player:
            _playerPortrait->SetPicture(slot.portrait);
            SetText(_nameText, slot.name);
            SetText(_positionText, slot.position);
            SetText(_ratingText, slot.rating);
            SetText(_ageText, slot.age);
            SetText(_contractYearlyValueText, slot.contractYearlyValue);
            SetText(_contractLengthText, slot.contractLength);
            _pages->setCurrentWidget(slot.menuOpen ? _buttonOverlay : _playerAssetOverlay);
            break;
        case TradeAssetSlot::Kind::Pick:
            SetText(_pickNumberText, slot.pickNumber);
            SetText(_pickYearText, slot.pickYear);
            _pages->setCurrentWidget(slot.menuOpen ? _buttonOverlay : _pickAssetOverlay);
            break;
    }
    // Reached only for an occupied slot. When the button is hidden, Remove and Close share the
    // row's full width.
    _playerProfileButton->setVisible(slot.profileShown);
}

// --- Panel ---

TeamAssetsPanel::TeamAssetsPanel(QWidget* parent, TradeScreenModel& model, int teamIndex)
    : QFrame(parent), _teamName(new QLabel(this)), _salaryText(new QLabel(this)) {
    setProperty("role", "card");
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QHBoxLayout();
    _teamName->setObjectName(QStringLiteral("teamName"));
    _teamName->setProperty("role", "heading");
    _teamName->setMinimumHeight(_teamName->fontMetrics().height());
    heading->addWidget(_teamName, 1);
    _salaryText->setObjectName(QStringLiteral("salaryTotal"));
    _salaryText->setProperty("role", "subtitle");
    _salaryText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    heading->addWidget(_salaryText);
    layout->addLayout(heading);
    auto* grid = new QGridLayout();
    grid->setSpacing(6);
    for (int i = 0; i < TradeScreenModel::kAssetSlots; ++i) {
        auto* slot = new TradeAssetSlotWidget(this, model, teamIndex, i);
        slot->setObjectName(QStringLiteral("%1Slot%2")
                                .arg(teamIndex == TradeScreenModel::kUserSide
                                         ? QStringLiteral("user")
                                         : QStringLiteral("partner"))
                                .arg(i));
        grid->addWidget(slot, i / kSlotColumns, i % kSlotColumns);
        _teamAssets.push_back(slot);
    }
    layout->addLayout(grid, 1);
}

void TeamAssetsPanel::Draw(const TradeSidePanel& panel) {
    SetText(_teamName, panel.teamName);
    SetText(_salaryText, panel.salaryText);
    for (size_t i = 0; i < _teamAssets.size() && i < panel.slots.size(); ++i) {
        _teamAssets[i]->Draw(panel.slots[i]);
    }
}

// --- Willingness bar ---

WillingnessBar::WillingnessBar(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void WillingnessBar::SetFill(float fill, ui::Color color) {
    // Values outside the range are cut, so 1.3 becomes 1.0 and -0.2 becomes 0.0. paintEvent
    // depends on this, since a larger value would make the filled part wider than the bar.
    _fill = std::clamp(fill, 0.0f, 1.0f);
    _color = color;
    // Only schedules a repaint; the stored fill and colour are used when paintEvent runs.
    update();
}

QSize WillingnessBar::sizeHint() const {
    // Half a text line high, but at least 10: a line height of 30 gives 15, a line height of 16
    // gives 10 instead of 8. The Fixed vertical policy makes the layout keep to this height.
    return {200, std::max(10, fontMetrics().height() / 2)};
}

void WillingnessBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    // A radius of half the height turns the bar's ends into half circles.
    const qreal radius = height() / 2.0;
    painter.setBrush(QColor(0x13, 0x21, 0x3A));
    painter.drawRoundedRect(rect(), radius, radius);
    if (_fill > 0.0f) {
        QRectF filled = rect();
        // The fill is a share of the full width, so a bar 200 wide with a fill of 0.25 is coloured
        // for 50. It is painted after the dark track so that it lies on top, and at 0 the track
        // alone remains.
        filled.setWidth(filled.width() * static_cast<qreal>(_fill));
        painter.setBrush(ToQColor(_color));
        painter.drawRoundedRect(filled, radius, radius);
    }
}

// --- Screen ---

TradeScreen::TradeScreen(QWidget* parent) : ScreenCanvas(CanvasKey::Trade, parent) {
    // No child widgets are made here, as the panels need the model that only OnContextAttached can
    // create.
    setObjectName(QStringLiteral("tradeScreen"));
}

TradeScreen::~TradeScreen() = default;

void TradeScreen::OnContextAttached() {
    // The order matters: Build passes *_model to the panels, and the subscription comes last
    // because Draw uses the panels and footer widgets without checking them.
    _model = std::make_unique<TradeScreenModel>(Context());
    Build();
    _changed = _model->OnChanged.Subscribe([this] { Draw(); });
}

void TradeScreen::Build() {
    auto* layout = new QVBoxLayout(this);
    AddScreenTitle(layout, this, "tradeTitle", QStringLiteral("Trade"));
    auto* columns = new QHBoxLayout();
    columns->setSpacing(12);
    // The index is used as the side number in the model and as the position in _panels, so the two
    // sides have to be numbered 0 and 1.
    for (int i = 0; i < 2; ++i) {
        auto* panel = new TeamAssetsPanel(this, *_model, i);
        panel->setObjectName(i == TradeScreenModel::kUserSide ? QStringLiteral("userAssets")
                                                              : QStringLiteral("partnerAssets"));
        columns->addWidget(panel, 1);
        _panels[static_cast<size_t>(i)] = panel;
    }
    layout->addLayout(columns, 1);

    auto* footer = new QHBoxLayout();
    footer->setSpacing(16);
    auto* verdict = new QVBoxLayout();
    verdict->setSpacing(6);
    _willAcceptText = new RichLabel(this);
    _willAcceptText->setObjectName(QStringLiteral("willAcceptText"));
    // Keeps a line free for the verdict, so the footer does not jump when the text is empty.
    _willAcceptText->setMinimumHeight(_willAcceptText->fontMetrics().height());
    verdict->addWidget(_willAcceptText);
    _tradeWillingnessBar = new WillingnessBar(this);
    _tradeWillingnessBar->setObjectName(QStringLiteral("tradeWillingnessBar"));
    verdict->addWidget(_tradeWillingnessBar);
    footer->addLayout(verdict, 3);

    _confirmTradeButton = new QPushButton(this);
    _confirmTradeButton->setObjectName(QStringLiteral("confirmTradeButton"));
    // QPushButton cannot show rich text itself, so the caption is a RichLabel laid out inside it.
    // The label lets the mouse through so that the button still gets the click.
    auto* confirmLayout = new QHBoxLayout(_confirmTradeButton);
    confirmLayout->setContentsMargins(12, 4, 12, 4);
    _confirmText = new RichLabel(_confirmTradeButton);
    _confirmText->setObjectName(QStringLiteral("confirmTradeText"));
    _confirmText->setAlignment(Qt::AlignCenter);
    _confirmText->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    confirmLayout->addWidget(_confirmText);
    // The button's own size hint does not take in the label inside it, so the height is set here
    // to two and a half text lines. The multiplication comes first: a line height of 17 gives 85 /
    // 2, which is 42 in whole numbers.
    _confirmTradeButton->setMinimumHeight(_confirmTradeButton->fontMetrics().height() * 5 / 2);
    _confirmTradeButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    footer->addWidget(_confirmTradeButton, 2);
    layout->addLayout(footer);
    connect(_confirmTradeButton, &QPushButton::clicked, this, [this] { _model->PressConfirm(); });
}

void TradeScreen::OnShown() {
    Draw();
}

void TradeScreen::Draw() {
    if (_model == nullptr) {
        return;
    }
    for (int i = 0; i < 2; ++i) {
        _panels[static_cast<size_t>(i)]->Draw(_model->Panel(i));
    }
    _willAcceptText->SetMarkup(_model->GetVerdictText());
    _tradeWillingnessBar->SetFill(_model->GetFill(), _model->GetFillColor());
    _confirmText->SetMarkup(_model->GetConfirmText());
    ToggleButtonStatus(_confirmTradeButton, _model->IsConfirmEnabled());
}

void TradeScreen::resizeEvent(QResizeEvent* event) {
    ScreenCanvas::resizeEvent(event);
    ApplyScreenMargins(this);
}

COURTWISE_REGISTER_SCREEN(CanvasKey::Trade, TradeScreen)

}  // namespace cw::screens
