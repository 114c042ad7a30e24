/*
 * Builds the four cards of the office page and keeps their widgets in step with an OfficeTabModel.
 * The constructor only lays out widgets; AttachContext then makes the two models and connects the
 * buttons. From there a press goes to a model, and the office model's OnChanged brings the new
 * state back through Redraw. SetDetails hands the team to the model and draws nothing itself.
 * League export takes one step more, since a path is asked for before its model is called.
 */
#include "economy/screens/OfficeTabView.h"

#include <QFileDialog>

#include <QFrame>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

#include "offseason/screens/OffSeasonWidgets.h"
#include "ui/screens/PictureBox.h"
#include "ui/screens/RichLabel.h"
#include "ui/screens/ScreenActions.h"

namespace cw::screens {

namespace {

// QProgressBar counts in whole numbers, so the payroll fraction is scaled to thousandths; a range
// of 0 to 1 could only show empty or full.
constexpr int kPayrollBarSteps = 1000;
constexpr double kPreviewLines = 3.4;

// Adds one column with a heading and a wrapped note. The card is returned as the parent for
// further widgets, and its layout comes back through the reference, so whatever the caller adds
// lands below the note.
QFrame* AddCard(QHBoxLayout* columns, QWidget* parent, const QString& heading, const QString& note,
                QVBoxLayout*& layout) {
    auto* card = new QFrame(parent);
    card->setProperty("role", "card");
    layout = new QVBoxLayout(card);
    layout->setSpacing(8);
    auto* caption = new QLabel(heading, card);
    caption->setProperty("role", "heading");
    layout->addWidget(caption);
    auto* explanation = new QLabel(note, card);
    explanation->setProperty("role", "subtitle");
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    // Each card gets the same stretch factor, so the columns share spare width equally.
    columns->addWidget(card, 1);
    return card;
}

// Sets the object name and returns the same pointer with its own type, so a widget can be created,
// named and stored in one expression. The name is what findChild and style sheet selectors go by.
template <class T>
T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace

OfficeTabView::OfficeTabView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("officeTab"));
    auto* columns = new QHBoxLayout(this);
    columns->setSpacing(12);

    QVBoxLayout* payroll = nullptr;
    QFrame* payrollCard =
        AddCard(columns, this, QStringLiteral("Payroll"),
                QStringLiteral("The team's salaries against the salary cap in force. A new season "
                               "starts only with the payroll under the cap."),
                payroll);
    _payrollBar = Named(new QProgressBar(payrollCard), "officePayrollBar");
    _payrollBar->setRange(0, kPayrollBarSteps);
    _payrollBar->setTextVisible(false);
    _payrollBar->setFixedHeight(14);
    _payrollText = Named(new RichLabel(payrollCard), "officePayrollText");
    _salaryCapButton = Named(new RichButton(payrollCard), "officeSalaryCapButton");
    _salaryCapButton->setProperty("role", "store");
    _payrollText->setProperty("role", "title");
    payroll->addSpacing(12);
    payroll->addWidget(_payrollText);
    payroll->addWidget(_payrollBar);
    // The stretch takes the spare height and so holds the button at the bottom of the card; the
    // other cards use the same device.
    payroll->addStretch(1);
    payroll->addWidget(_salaryCapButton);

    QVBoxLayout* club = nullptr;
    QFrame* clubCard = AddCard(
        columns, this, QStringLiteral("Club house"),
        QStringLiteral("Spin the prize balls to win equipment. One spin a day is on the house."),
        club);
    _balanceText = Named(new RichLabel(clubCard), "officeBalanceText");
    _balanceText->setProperty("role", "title");
    _balanceText->setWordWrap(true);
    auto* freeSpinRow = new QHBoxLayout();
    _freeSpinButton =
        Named(new QPushButton(QStringLiteral("Free spin"), clubCard), "officeFreeSpinButton");
    _freeSpinButton->setProperty("role", "store");
    _freeSpinNotifier = Named(new QLabel(QStringLiteral("1"), clubCard), "officeFreeSpinNotifier");
    _freeSpinNotifier->setProperty("role", "notifier");
    _freeSpinNotifier->setAlignment(Qt::AlignCenter);
    freeSpinRow->addWidget(_freeSpinButton, 1);
    freeSpinRow->addWidget(_freeSpinNotifier);
    _timeLeftText = Named(new QLabel(clubCard), "officeTimeLeftText");
    _timeLeftText->setProperty("role", "subtitle");
    _timeLeftText->setAlignment(Qt::AlignCenter);
    _paidSpinButton = Named(new RichButton(clubCard), "officePaidSpinButton");
    _paidSpinButton->setProperty("role", "store");
    _storeButton = Named(new QPushButton(QStringLiteral("Store"), clubCard), "officeStoreButton");
    _storeButton->setProperty("role", "secondary");
    club->addSpacing(12);
    club->addWidget(_balanceText);
    club->addStretch(1);
    club->addLayout(freeSpinRow);
    club->addWidget(_timeLeftText);
    club->addWidget(_paidSpinButton);
    club->addWidget(_storeButton);

    QVBoxLayout* items = nullptr;
    QFrame* itemsCard =
        AddCard(columns, this, QStringLiteral("Items"),
                QStringLiteral("Equipment boosts a player's skills for a number of games. Equip it "
                               "from his player screen."),
                items);
    auto* previewRow = new QHBoxLayout();
    // The number of boxes comes from the model's kPreviewCount through the array type, so Redraw
    // can use one index for both. The boxes start hidden and are named officePreview0,
    // officePreview1 and so on.
    for (size_t i = 0; i < _previews.size(); ++i) {
        _previews[i] = new PictureBox(itemsCard, kPreviewLines);
        _previews[i]->setObjectName(QStringLiteral("officePreview%1").arg(i));
        _previews[i]->hide();
        previewRow->addWidget(_previews[i]);
    }
    // Keeps the visible previews together at the left; a hidden box takes no room in the row.
    previewRow->addStretch(1);
    _noItemsText =
        Named(new QLabel(QStringLiteral("No items yet"), itemsCard), "officeNoItemsText");
    _noItemsText->setProperty("role", "subtitle");
    _noItemsText->setWordWrap(true);
    _inventoryButton =
        Named(new QPushButton(QStringLiteral("Inventory"), itemsCard), "officeInventoryButton");
    _inventoryButton->setProperty("role", "secondary");
    items->addSpacing(12);
    items->addLayout(previewRow);
    items->addWidget(_noItemsText);
    items->addStretch(1);
    items->addWidget(_inventoryButton);

    QVBoxLayout* league = nullptr;
    QFrame* leagueCard =
        AddCard(columns, this, QStringLiteral("League"),
                QStringLiteral("Write this league to a league file, or change it in the editor."),
                league);
    _exportLeagueButton = Named(new QPushButton(QStringLiteral("Export league"), leagueCard),
                                "officeExportLeagueButton");
    _leagueEditorButton = Named(new QPushButton(QStringLiteral("League editor"), leagueCard),
                                "officeLeagueEditorButton");
    _leagueEditorButton->setProperty("role", "secondary");
    league->addStretch(1);
    league->addWidget(_exportLeagueButton);
    league->addWidget(_leagueEditorButton);
}

namespace {

// The default chooser: it blocks in Qt's save dialog, offers league.json as the file name and
// returns an empty string when the user cancels.
QString ChooseExportPath(QWidget* parent) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Export league"),
                                        QStringLiteral("league.json"),
                                        QStringLiteral("League files (*.json)"));
}

// Holds the one chooser that all office views share. As a function-local static it is set up on
// first use, so it is ready even if SetExportPathChooser runs before a view exists.
OfficeTabView::ExportPathChooser& ExportChooser() {
    static OfficeTabView::ExportPathChooser chooser = ChooseExportPath;
    return chooser;
}

}  // namespace

void OfficeTabView::SetExportPathChooser(ExportPathChooser chooser) {
    // An empty function restores the save dialog. Storing it as it is would make the next export
    // press throw std::bad_function_call.
    ExportChooser() = chooser ? std::move(chooser) : ExportPathChooser(ChooseExportPath);
}

OfficeTabView::~OfficeTabView() = default;

// Meant to run once per view: every call adds another set of button connections, and the handlers
// keep a plain pointer to the model made here.
void OfficeTabView::AttachContext(GameContext& context) {
    _model = std::make_unique<OfficeTabModel>(context);
    // The subscription is kept in a member declared after _model, so it is released before the
    // model is destroyed.
    _modelChanged = _model->OnChanged.Subscribe([this] { Redraw(); });
    OfficeTabModel* model = _model.get();
    connect(_salaryCapButton, &QPushButton::clicked, this,
            [model] { model->PressSalaryCapIncrease(); });
    connect(_freeSpinButton, &QPushButton::clicked, this, [model] { model->PressFreeSpin(); });
    connect(_paidSpinButton, &QPushButton::clicked, this, [model] { model->PressPaidSpin(); });
    connect(_storeButton, &QPushButton::clicked, this, [model] { model->PressStore(); });
    connect(_inventoryButton, &QPushButton::clicked, this, [model] { model->PressInventory(); });
    _leagueFile = std::make_unique<LeagueFileModel>(context);
    connect(_exportLeagueButton, &QPushButton::clicked, this, [this] {
        // The chooser is looked up at press time, so one set after this connection was made still
        // takes effect.
        const QString path = ExportChooser()(this);
        // An empty path means the user cancelled, and the export model is then left alone.
        if (!path.isEmpty()) {
            _leagueFile->PressExport(path.toStdString());
        }
    });
    connect(_leagueEditorButton, &QPushButton::clicked, this,
            [this] { _leagueFile->PressLeagueEditor(); });
}

void OfficeTabView::SetDetails(const TeamPtr& team) {
    // Before AttachContext there is no model, and a team handed over that early is dropped, not
    // remembered for later.
    if (_model) {
        _model->SetDetails(team);
    }
}

// Runs only from the subscription made in AttachContext, so _model can be dereferenced without a
// check.
void OfficeTabView::Redraw() {
    const OfficeTabModel& model = *_model;
    // Clamping keeps the value within the bar's range, as QProgressBar ignores a value outside it.
    // A fill of 0.4567 becomes 457 steps; a fill of 1.2 becomes 1000, a full bar.
    _payrollBar->setValue(static_cast<int>(
        std::lround(std::clamp(model.GetPayrollFill(), 0.0f, 1.0f) * kPayrollBarSteps)));
    // A payroll over the cap blocks the next season, so the bar warns in red.
    _payrollBar->setProperty("over", model.GetPayrollFill() > 1.0f);
    // Qt does not restyle a widget when a dynamic property changes, so a style rule that tests
    // "over" takes effect only after this unpolish and polish pair.
    _payrollBar->style()->unpolish(_payrollBar);
    _payrollBar->style()->polish(_payrollBar);
    _payrollText->SetMarkup(model.GetPayrollText());
    _salaryCapButton->SetMarkup(model.GetSalaryCapIncreaseText());
    _balanceText->SetMarkup(model.GetBalanceText());
    _freeSpinNotifier->setVisible(model.IsFreeSpinNotifierShown());
    _timeLeftText->setVisible(model.IsTimeLeftShown());
    _timeLeftText->setText(QString::fromStdString(model.GetTimeLeftText()));
    ToggleStoreButtonStatus(_freeSpinButton, model.IsFreeSpinEnabled());
    _paidSpinButton->SetMarkup(model.GetPaidSpinText());
    for (size_t i = 0; i < _previews.size(); ++i) {
        const auto& preview = model.GetPreviews()[i];
        // A slot without a value hides its box, and value_or below spares SetPicture from reading
        // an optional that holds nothing.
        _previews[i]->setVisible(preview.has_value());
        _previews[i]->SetPicture(preview.value_or(std::string()));
    }
    _noItemsText->setVisible(model.IsNoItemsTextShown());
    _noItemsText->setText(QString::fromStdString(model.GetNoItemsText()));
}

// Ties the view to its tab key; nothing else in this file constructs an OfficeTabView.
COURTWISE_REGISTER_MAIN_MENU_TAB(MainMenuTab::Office, OfficeTabView)

}  // namespace cw::screens
