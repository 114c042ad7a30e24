/*
 * Shows the draft as two lists, the pick order and the prospects, with the commentary above and
 * the simulation buttons below. The order rows are a fixed set made in the constructor, whereas
 * prospect rows are added when the model has more prospects than rows. Button and row presses go
 * to the DraftScreenModel, and Redraw rebuilds the whole display from it. Redraw runs on the
 * model's change event while the screen is visible, and directly from SetDetails and OnShown.
 */
#include "offseason/screens/DraftScreen.h"

#include <QHBoxLayout>

#include "offseason/DraftScreenModel.h"
#include "offseason/screens/OffSeasonWidgets.h"
#include "ui/screens/RichLabel.h"
#include "ui/screens/ScreenActions.h"
#include "ui/screens/ScreenLayout.h"

namespace cw::screens {

namespace {

// The authored sizes are relative to a pick number set at 280.
constexpr double kAuthoredFontSize = 280.0;
// In percentage letter spacing 100 means the font's normal spacing, so a row's characterSpacing is
// an offset from it: 10 gives 110 percent, -5 gives 95.
constexpr double kAuthoredSpacingScale = 100.0;

}  // namespace

DraftOrderItem::DraftOrderItem(QWidget* parent)
    : QFrame(parent), _pickNumberText(new QLabel(this)), _teamNameText(new QLabel(this)) {
    setProperty("role", "row");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 2, 8, 2);
    _pickNumberText->setObjectName(QStringLiteral("pickNumberText"));
    _pickNumberText->setProperty("role", "rating");
    // Reserves room for a three-digit pick, measured in the row's own font at construction, so
    // that shorter numbers do not shift the team name beside them.
    _pickNumberText->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("#000")));
    _teamNameText->setObjectName(QStringLiteral("teamNameText"));
    // With the Ignored policy the text's width does not count towards the row's size, so a long
    // team name cannot widen the order card.
    _teamNameText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(_pickNumberText);
    layout->addWidget(_teamNameText, 1);
}

DraftScreen::DraftScreen(QWidget* parent)
    : ScreenCanvas(CanvasKey::Draft, parent),
      _roundText(new QLabel(this)),
      _clockText(new QLabel(this)),
      _draftInfoText(new RichLabel(this)) {
    setObjectName(QStringLiteral("draftScreen"));
    auto* layout = new QVBoxLayout(this);
    AddScreenTitle(layout, this, "draftText", QStringLiteral("Draft"));
    auto* header = new QHBoxLayout();
    _roundText->setObjectName(QStringLiteral("roundText"));
    _roundText->setProperty("role", "heading");
    _clockText->setObjectName(QStringLiteral("clockText"));
    _clockText->setProperty("role", "subtitle");
    _clockText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    header->addWidget(_roundText);
    header->addWidget(_clockText, 1);
    layout->addLayout(header);
    _draftInfoText->setObjectName(QStringLiteral("draftInfoText"));
    _draftInfoText->setWordWrap(true);
    _draftInfoText->setProperty("role", "card");
    layout->addWidget(_draftInfoText);

    auto* columns = new QHBoxLayout();
    QVBoxLayout* order = AddCard(columns, this, QStringLiteral("Draft order"), 2, "picksRoot");
    // The number of order rows is fixed by the model. They start hidden, and Redraw shows those
    // that the model marks as shown.
    for (int i = 0; i < DraftScreenModel::kOrderRows; ++i) {
        auto* row = new DraftOrderItem(this);
        row->setObjectName(QStringLiteral("orderRow%1").arg(i));
        row->hide();
        order->addWidget(row);
        _orderRows.push_back(row);
    }
    // The stretch takes up the spare height, keeping the order rows together at the top of the
    // card.
    order->addStretch(1);
    QVBoxLayout* prospects = AddCard(columns, this, QStringLiteral("Prospects"), 5);
    auto* captions =
        new QLabel(QStringLiteral("Potential and rating as far as your scouts can tell"), this);
    captions->setProperty("role", "subtitle");
    prospects->addWidget(captions);
    _playersRoot = AddScrollList(prospects, "playersRoot");
    layout->addLayout(columns, 1);

    auto* controls = new QHBoxLayout();
    _simNextPickButton =
        AddButton(controls, this, "simNextPickButton", QStringLiteral("Next pick"), true);
    _simToMyPickButton =
        AddButton(controls, this, "simToMyPickButton", QStringLiteral("Simulate to my pick"));
    _simEntireDraftButton =
        AddButton(controls, this, "simEntireDraftButton", QStringLiteral("Simulate entire draft"));
    controls->addStretch(1);
    _closeDraftButton =
        AddButton(controls, this, "closeDraftButton", QStringLiteral("Back to the club"));
    layout->addLayout(controls);
}

DraftScreen::~DraftScreen() = default;

void DraftScreen::OnContextAttached() {
    _model = std::make_unique<DraftScreenModel>(Context());
    _subscriptions.push_back(_model->OnChanged.Subscribe([this] {
        // Changes that arrive while the screen is hidden are not drawn. OnShown redraws from the
        // model's current state, so they appear when the screen comes up.
        if (isVisible()) {
            Redraw();
        }
    }));
    connect(_simNextPickButton, &QPushButton::clicked, this,
            [this] { _model->PressSimNextPick(); });
    connect(_simToMyPickButton, &QPushButton::clicked, this,
            [this] { _model->PressSimUntilMyPick(); });
    connect(_simEntireDraftButton, &QPushButton::clicked, this,
            [this] { _model->PressSimEntireDraft(); });
    connect(_closeDraftButton, &QPushButton::clicked, this, [this] { _model->PressClose(); });
}

// Redraws directly because the subscription skips a screen that is not visible. Before the model
// exists the order is ignored.
void DraftScreen::SetDetails(const DraftOrderPtr& order) {
    if (_model) {
        _model->SetDetails(order);
        Redraw();
    }
}

void DraftScreen::OnShown() {
    if (_model) {
        // The model is told first, so that the redraw which follows reads the state Show() leaves
        // behind.
        _model->Show();
        Redraw();
    }
}

void DraftScreen::resizeEvent(QResizeEvent* event) {
    ScreenCanvas::resizeEvent(event);
    ApplyScreenMargins(this);
}

// Grows the pool of rows to at least count and never shrinks it; a smaller count leaves the
// existing rows in place for Redraw to hide.
void DraftScreen::EnsureProspectRows(size_t count) {
    while (_prospectRows.size() < count) {
        // The four samples set the column widths, and their order must match the values Redraw
        // passes: position, age, potential, rating.
        auto* row = new InfoRow(this, {QStringLiteral("Shooting Guard"), QStringLiteral("Age 00"),
                                       QStringLiteral("D-C"), QStringLiteral("00 - 00")});
        // Taken before the row is appended, so it equals the row's final position. The click
        // handler captures this position and not a prospect, which lets the row be reused for
        // whichever prospect the model lists there.
        const int index = static_cast<int>(_prospectRows.size());
        row->setObjectName(QStringLiteral("prospectRow%1").arg(index));
        connect(row, &QAbstractButton::clicked, this,
                [this, index] { _model->PressProspect(index); });
        InsertRow(_playersRoot, row);
        _prospectRows.push_back(row);
    }
}

void DraftScreen::Redraw() {
    const DraftScreenModel& model = *_model;
    _roundText->setText(QString::fromStdString(model.RoundText()));
    _clockText->setText(QString::fromStdString(model.ClockText()));
    _draftInfoText->SetMarkup(model.Commentary());
    const int base = fontInfo().pixelSize();
    for (size_t i = 0; i < _orderRows.size(); ++i) {
        // Indexed by widget, so the model must supply an entry for each of the order rows,
        // including those not shown.
        const DraftOrderRow& shown = model.OrderRows()[i];
        DraftOrderItem* row = _orderRows[i];
        row->setVisible(shown.shown);
        row->PickNumberText()->setText(QString::fromStdString(shown.pickText));
        row->TeamNameText()->setText(QString::fromStdString(shown.teamName));
        // The shared style sheet sets every label's size, so the pick's own size goes into a
        // sheet of its own; the spacing is not a style property and stays on the font.
        const int pixels = std::max(8, static_cast<int>(base * shown.fontSize / kAuthoredFontSize));
        row->PickNumberText()->setStyleSheet(QStringLiteral("font-size: %1px;").arg(pixels));
        // Starts from the label's current font and changes just its letter spacing, so its other
        // attributes are carried over.
        QFont pickFont = row->PickNumberText()->font();
        pickFont.setLetterSpacing(QFont::PercentageSpacing,
                                  kAuthoredSpacingScale + shown.characterSpacing);
        row->PickNumberText()->setFont(pickFont);
    }
    const auto& prospects = model.ProspectRows();
    EnsureProspectRows(prospects.size());
    for (size_t i = 0; i < _prospectRows.size(); ++i) {
        InfoRow* row = _prospectRows[i];
        // Rows left over from a longer list are hidden, not deleted: with 60 rows and 58
        // prospects, rows 58 and 59 disappear until they are needed again.
        if (i >= prospects.size()) {
            row->hide();
            continue;
        }
        const DraftProspectRow& shown = prospects[i];
        row->SetRow(
            shown.portrait, shown.name,
            {shown.position, "Age " + shown.ageText, shown.potentialText, shown.ratingText});
        row->show();
    }
    // One flag governs the three simulation buttons together, while closing has a condition of its
    // own.
    const bool simulate = model.AreSimulateControlsEnabled();
    for (QPushButton* button : {_simNextPickButton, _simToMyPickButton, _simEntireDraftButton}) {
        ToggleButtonStatus(button, simulate);
    }
    ToggleButtonStatus(_closeDraftButton, model.IsCloseEnabled());
}

COURTWISE_REGISTER_SCREEN(CanvasKey::Draft, DraftScreen)

}  // namespace cw::screens
