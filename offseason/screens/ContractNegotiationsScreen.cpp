/*
 * Lays out the contract offer screen and connects it to a ContractNegotiationsModel, which
 * supplies the texts, fills and button state shown here. The constructor only builds widgets, most
 * of them still blank; OnContextAttached() then creates the model and wires the buttons to it.
 * From there control runs in a loop: a press goes to the model, the model raises OnChanged, and
 * Redraw() copies its state back into the widgets. SetDetails() hands over the player to negotiate
 * with, and until the model has one, change events draw nothing.
 */
#include "offseason/screens/ContractNegotiationsScreen.h"

#include <QHBoxLayout>
#include <utility>
#include <QVBoxLayout>

#include "core/GameContext.h"
#include "model/Contract.h"
#include "model/Extensions.h"
#include "model/Player.h"
#include "offseason/ContractNegotiationsModel.h"
#include "offseason/screens/OffSeasonWidgets.h"
#include "ui/Navigation.h"
#include "ui/screens/HoldPushButton.h"
#include "ui/screens/PictureBox.h"
#include "ui/screens/RichLabel.h"
#include "ui/screens/ScreenActions.h"
#include "ui/screens/ScreenLayout.h"

namespace cw::screens {

namespace {
constexpr double kPortraitLines = 5.0;
}  // namespace

// Builds one tile: a caption above a row of lower button, amount and higher button. The amount
// stays blank until the screen's Redraw() fills it, and the buttons do nothing until
// OnContextAttached() connects them.
OfferTileWidget::OfferTileWidget(QWidget* parent, const QString& caption, const char* name)
    : QFrame(parent),
      _amountText(new QLabel(this)),
      _lowerButton(new HoldPushButton(QStringLiteral("-"), false, this)),
      _higherButton(new HoldPushButton(QStringLiteral("+"), true, this)) {
    setObjectName(QLatin1String(name));
    setProperty("role", "card");
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(caption, this);
    title->setProperty("role", "heading");
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    auto* row = new QHBoxLayout();
    _lowerButton->setObjectName(QStringLiteral("lowerButton"));
    _higherButton->setObjectName(QStringLiteral("higherButton"));
    _lowerButton->setProperty("role", "secondary");
    _higherButton->setProperty("role", "secondary");
    _amountText->setObjectName(QStringLiteral("amountText"));
    _amountText->setProperty("role", "display");
    _amountText->setAlignment(Qt::AlignCenter);
    row->addWidget(_lowerButton);
    // Only the amount has a stretch factor, so spare width goes to it and the buttons stay at the
    // ends of the row.
    row->addWidget(_amountText, 1);
    row->addWidget(_higherButton);
    layout->addLayout(row);
}

ContractNegotiationsScreen::ContractNegotiationsScreen(QWidget* parent)
    : ScreenCanvas(CanvasKey::ContractNegotiations, parent),
      _playerPortrait(new PictureBox(this, kPortraitLines)),
      _ageText(new QLabel(this)),
      _ratingText(new QLabel(this)),
      _positionText(new QLabel(this)),
      _contractText(new QLabel(this)) {
    setObjectName(QStringLiteral("contractNegotiationsScreen"));
    auto* layout = new QVBoxLayout(this);
    _playerNameText = AddScreenTitle(layout, this, "playerNameText", QString());
    auto* columns = new QHBoxLayout();

    QVBoxLayout* profile = AddCard(columns, this, QString(), 2);
    _playerPortrait->setObjectName(QStringLiteral("playerPortrait"));
    profile->addWidget(_playerPortrait, 0, Qt::AlignHCenter);
    // The order of this list is the order on the card from top to bottom, which differs from the
    // order in which the labels are created.
    for (QLabel* label : {_positionText, _ageText, _ratingText, _contractText}) {
        label->setAlignment(Qt::AlignCenter);
        profile->addWidget(label);
    }
    _ageText->setObjectName(QStringLiteral("ageText"));
    _ratingText->setObjectName(QStringLiteral("ratingText"));
    _ratingText->setProperty("role", "rating");
    _positionText->setObjectName(QStringLiteral("positionText"));
    _positionText->setProperty("role", "subtitle");
    _contractText->setObjectName(QStringLiteral("contractText"));
    _contractText->setProperty("role", "subtitle");
    profile->addStretch(1);

    QVBoxLayout* offer = AddCard(columns, this, QStringLiteral("Your offer"), 5);
    auto* tiles = new QHBoxLayout();
    _salaryTile = new OfferTileWidget(this, QStringLiteral("Yearly salary"), "salaryTile");
    _contractLengthTile =
        new OfferTileWidget(this, QStringLiteral("Contract length"), "contractLengthTile");
    tiles->addWidget(_salaryTile, 1);
    tiles->addWidget(_contractLengthTile, 1);
    offer->addLayout(tiles);
    _playerAcceptingStatus = new QLabel(this);
    _playerAcceptingStatus->setObjectName(QStringLiteral("playerAcceptingStatus"));
    _playerAcceptingStatus->setWordWrap(true);
    _playerAcceptingStatus->setAlignment(Qt::AlignCenter);
    offer->addWidget(_playerAcceptingStatus);
    auto* payrollCaption = new QLabel(QStringLiteral("Payroll"), this);
    payrollCaption->setProperty("role", "heading");
    offer->addWidget(payrollCaption);
    // Two bars for comparison: Redraw() fills this one with the current payroll and the next one
    // with the payroll under the offer.
    _totalSalaryAmount = new FillBar(this);
    _totalSalaryAmount->setObjectName(QStringLiteral("totalSalaryAmount"));
    _totalSalaryAmountAndChange = new FillBar(this);
    _totalSalaryAmountAndChange->setObjectName(QStringLiteral("totalSalaryAmountAndChange"));
    offer->addWidget(_totalSalaryAmount);
    offer->addWidget(_totalSalaryAmountAndChange);
    _salaryChangeIndication = new RichLabel(this);
    _salaryChangeIndication->setObjectName(QStringLiteral("salaryChangeIndication"));
    _salaryChangeIndication->setProperty("role", "heading");
    offer->addWidget(_salaryChangeIndication);
    offer->addStretch(1);
    auto* controls = new QHBoxLayout();
    // Neither rich button gets a caption here; both labels are markup that Redraw() takes from the
    // model.
    _increaseSalaryCapButton = AddRichButton(controls, this, "increaseSalaryCapButton");
    _increaseSalaryCapButton->setProperty("role", "secondary");
    // The stretch sits between the two buttons, pushing the cap button to the left edge and the
    // sign button to the right.
    controls->addStretch(1);
    _signContractButton = AddRichButton(controls, this, "signContractButton");
    offer->addLayout(controls);
    layout->addLayout(columns, 1);
}

// Defaulted here, where the model's header is included, because destroying the owned model needs
// its complete type.
ContractNegotiationsScreen::~ContractNegotiationsScreen() = default;

// Must run once, after the constructor: it uses the tiles and buttons built there, and a second
// run would replace the model while earlier connections still point to the old one.
void ContractNegotiationsScreen::OnContextAttached() {
    _model = std::make_unique<ContractNegotiationsModel>(
        Context(), [this](CanvasKey key) { return Context().Navigator().HasScreen(key); });
    _subscriptions.push_back(_model->OnChanged.Subscribe([this] {
        // Redraw() dereferences the player, so a change raised before one is set has to be
        // skipped.
        if (_model->GetPlayer()) {
            Redraw();
        }
    }));
    // The button handlers capture this raw pointer by value, so _model must not be reset or
    // replaced while they are connected.
    ContractNegotiationsModel* model = _model.get();
    using Step = ContractNegotiationsModel::OfferStep;
    const auto holds = {std::pair{_salaryTile->LowerButton(), Step::SalaryLower},
                        std::pair{_salaryTile->HigherButton(), Step::SalaryHigher},
                        std::pair{_contractLengthTile->LowerButton(), Step::LengthLower},
                        std::pair{_contractLengthTile->HigherButton(), Step::LengthHigher}};
    for (const auto& hold : holds) {
        const Step step = hold.second;
        // Both edges of a press are forwarded with the same step. Holding the salary tile's higher
        // button gives HoldStep(SalaryHigher), and letting go gives ReleaseStep(SalaryHigher).
        connect(hold.first, &HoldPushButton::HoldStatusChanged, this, [model, step](bool pressed) {
            if (pressed) {
                model->HoldStep(step);
            } else {
                model->ReleaseStep(step);
            }
        });
    }
    connect(_increaseSalaryCapButton, &QPushButton::clicked, this,
            [model] { model->PressIncreaseSalaryCap(); });
    connect(_signContractButton, &QPushButton::clicked, this, [model] { model->PressSign(); });
}

// A player passed in before the context is attached is dropped, not remembered, so the caller has
// to attach first. Nothing is drawn from here directly; drawing depends on the model raising
// OnChanged.
void ContractNegotiationsScreen::SetDetails(const PlayerPtr& player) {
    if (_model) {
        _model->SetDetails(player);
    }
}

void ContractNegotiationsScreen::resizeEvent(QResizeEvent* event) {
    ScreenCanvas::resizeEvent(event);
    // Runs on every resize, after the base class has handled the event, so that the margins are
    // applied again.
    ApplyScreenMargins(this);
}

// Requires both a model and a player. Every text, fill and label is set again on each call, so
// nothing from a previous player or offer lingers.
void ContractNegotiationsScreen::Redraw() {
    const ContractNegotiationsModel& model = *_model;
    const PlayerPtr& player = model.GetPlayer();
    _playerNameText->setText(QString::fromStdString(model.PlayerName()));
    _playerPortrait->SetPicture(model.Portrait());
    _ageText->setText(QStringLiteral("Age %1").arg(QString::fromStdString(model.AgeText())));
    _ratingText->setText(QStringLiteral("%1 OVR").arg(QString::fromStdString(model.RatingText())));
    _positionText->setText(QString::fromStdString(model.PositionText()));
    // GetContract() is read only when HasContract() is true; otherwise the empty string clears the
    // line. One remaining year reads "1 year left", while 3 reads "3 years left" and 0 would read
    // "0 years left".
    _contractText->setText(
        player->HasContract() ? QStringLiteral("Now %1 a year, %2 left")
                                    .arg(QString::fromStdString(Extensions::ConvertToMonetaryString(
                                        player->GetContract().GetYearlySalary())))
                                    .arg(player->GetContract().GetYearsOnContract() == 1
                                             ? QStringLiteral("1 year")
                                             : QStringLiteral("%1 years")
                                                   .arg(player->GetContract().GetYearsOnContract()))
                              : QString());
    _salaryTile->AmountText()->setText(QString::fromStdString(model.SalaryTile().GetAmountText()));
    _contractLengthTile->AmountText()->setText(
        QString::fromStdString(model.LengthTile().GetAmountText()));
    _playerAcceptingStatus->setText(QString::fromStdString(model.AcceptingStatus()));
    _totalSalaryAmount->SetFill(model.CurrentPayrollFill());
    _totalSalaryAmountAndChange->SetFill(model.OfferedPayrollFill());
    _salaryChangeIndication->SetMarkup(model.SalaryChangeText());
    _increaseSalaryCapButton->SetMarkup(model.SalaryCapLabel());
    _signContractButton->SetMarkup(model.SignLabel());
    // Only the sign button is switched on and off here; the cap button just gets a new label.
    ToggleButtonStatus(_signContractButton, model.IsSignEnabled());
}

// The key is the same one the constructor passes to ScreenCanvas; change both together.
COURTWISE_REGISTER_SCREEN(CanvasKey::ContractNegotiations, ContractNegotiationsScreen)

}  // namespace cw::screens
