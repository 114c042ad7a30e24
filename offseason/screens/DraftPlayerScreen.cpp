/*
 * Builds the page for one draft prospect and keeps it in step with a DraftPlayerModel. The
 * constructor lays out empty widgets; OnContextAttached then creates the model, subscribes Redraw
 * to its OnChanged event and wires the two buttons to it. From there SetDetails and the button
 * presses go to the model, and Redraw copies the model's texts, skill bars and button states back
 * into the widgets.
 */
#include "offseason/screens/DraftPlayerScreen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/GameContext.h"
#include "offseason/DraftPlayerModel.h"
#include "offseason/screens/OffSeasonWidgets.h"
#include "ui/Navigation.h"
#include "ui/SkillBarState.h"
#include "ui/screens/PictureBox.h"
#include "ui/screens/ScreenActions.h"
#include "ui/screens/ScreenLayout.h"
#include "ui/screens/SkillBar.h"

namespace cw::screens {

namespace {

constexpr double kPortraitLines = 6.0;
constexpr int kBarColumns = 2;

// A caption over a value, side by side with the others in the facts row.
QLabel* AddFact(QGridLayout* grid, int column, QWidget* parent, const QString& caption,
                const char* objectName) {
    auto* title = new QLabel(caption, parent);
    title->setProperty("role", "subtitle");
    title->setAlignment(Qt::AlignCenter);
    // The value label starts empty and is the one returned, so that Redraw can fill it later; the
    // caption keeps its text for good.
    auto* value = new QLabel(parent);
    value->setObjectName(QLatin1String(objectName));
    value->setProperty("role", "rating");
    value->setAlignment(Qt::AlignCenter);
    grid->addWidget(title, 0, column);
    grid->addWidget(value, 1, column);
    return value;
}

}  // namespace

DraftPlayerScreen::DraftPlayerScreen(QWidget* parent)
    : ScreenCanvas(CanvasKey::Draft_Player, parent),
      _playerPortrait(new PictureBox(this, kPortraitLines)) {
    setObjectName(QStringLiteral("draftPlayerScreen"));
    auto* layout = new QVBoxLayout(this);
    _playerName = AddScreenTitle(layout, this, "playerName", QString());
    auto* columns = new QHBoxLayout();
    // The stretch of 2 here against 5 for the skills card shares the width roughly 2:5, so 700
    // pixels would give the profile about 200.
    QVBoxLayout* profile = AddCard(columns, this, QString(), 2);
    _playerPortrait->setObjectName(QStringLiteral("playerPortrait"));
    profile->addWidget(_playerPortrait, 0, Qt::AlignHCenter);
    auto* facts = new QGridLayout();
    _position = AddFact(facts, 0, this, QStringLiteral("Position"), "positionText");
    _age = AddFact(facts, 1, this, QStringLiteral("Age"), "ageText");
    _height = AddFact(facts, 2, this, QStringLiteral("Height"), "heightText");
    auto* scouting = new QGridLayout();
    _rating = AddFact(scouting, 0, this, QStringLiteral("Rating"), "ratingText");
    _potential = AddFact(scouting, 1, this, QStringLiteral("Potential"), "potentialText");
    _scoutingPercentage =
        AddFact(scouting, 2, this, QStringLiteral("Scouted"), "scoutingPercentageText");
    profile->addLayout(facts);
    profile->addLayout(scouting);
    profile->addStretch(1);
    _scoutButton = AddRichButton(profile, this, "scoutButton");
    _draftButton = AddButton(profile, this, "draftButton", QStringLiteral("Draft player"));

    QVBoxLayout* skills = AddCard(columns, this, QStringLiteral("Skills"), 5);
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(16);
    // The bars are created once, in index order, because Redraw pairs _skillBars[i] with entry i
    // of the model's SkillBars().
    for (int i = 0; i < DraftPlayerModel::kSkillBars; ++i) {
        auto* bar = new SkillBar(this);
        bar->setObjectName(QStringLiteral("skillBar%1").arg(i));
        // Fills the grid row by row: with two columns, bar 3 goes to row 3 / 2 = 1 and column 3 %
        // 2 = 1.
        grid->addWidget(bar, i / kBarColumns, i % kBarColumns);
        _skillBars.push_back(bar);
    }
    skills->addLayout(grid);
    skills->addStretch(1);
    layout->addLayout(columns, 1);
}

// Defined here, where DraftPlayerModel is a complete type, as unique_ptr needs that to delete it.
DraftPlayerScreen::~DraftPlayerScreen() = default;

void DraftPlayerScreen::OnContextAttached() {
    // The model needs the context, so it is built here and not in the constructor. It also
    // receives a function that asks the navigator, at the time of each call, whether a screen
    // exists for a key.
    _model = std::make_unique<DraftPlayerModel>(
        Context(), [this](CanvasKey key) { return Context().Navigator().HasScreen(key); });
    _subscriptions.push_back(_model->OnChanged.Subscribe([this] { Redraw(); }));
    connect(_scoutButton, &QPushButton::clicked, this, [this] { _model->PressScout(); });
    connect(_draftButton, &QPushButton::clicked, this, [this] { _model->PressDraft(); });
}

// A player passed before the model exists is dropped, not remembered for later. Nothing is drawn
// here directly: a redraw comes only through the OnChanged subscription.
void DraftPlayerScreen::SetDetails(const PlayerPtr& player) {
    if (_model) {
        _model->SetDetails(player);
    }
}

void DraftPlayerScreen::resizeEvent(QResizeEvent* event) {
    ScreenCanvas::resizeEvent(event);
    ApplyScreenMargins(this);
}

void DraftPlayerScreen::Redraw() {
    const DraftPlayerModel& model = *_model;
    // With no player the widgets keep their present contents, and none of the model's player texts
    // are read.
    if (!model.GetPlayer()) {
        return;
    }
    _playerPortrait->SetPicture(model.Portrait());
    _playerName->setText(QString::fromStdString(model.PlayerName()));
    _age->setText(QString::fromStdString(model.AgeText()));
    _rating->setText(QString::fromStdString(model.RatingText()));
    _height->setText(QString::fromStdString(model.HeightTextShown()));
    _scoutingPercentage->setText(QString::fromStdString(model.ScoutingText()));
    _potential->setText(QString::fromStdString(model.PotentialText()));
    _position->setText(QString::fromStdString(model.PositionText()));
    for (size_t i = 0; i < _skillBars.size(); ++i) {
        const ProspectSkillBar& shown = model.SkillBars()[i];
        // The shown flag is tested first, so a hidden bar stays hidden whatever isRange says. A
        // range passes both ends, for example 40 and 60, while the last case passes one exact
        // value.
        if (!shown.shown) {
            _skillBars[i]->SetSkillBar(SkillBarState::Hidden());
        } else if (shown.isRange) {
            _skillBars[i]->SetSkillBar(
                SkillBarState::WithRange(shown.title, shown.low, shown.high));
        } else {
            _skillBars[i]->SetSkillBar(SkillBarState::ForRating(shown.title, shown.value));
        }
    }
    _scoutButton->SetMarkup(model.ScoutLabel());
    ToggleButtonStatus(_scoutButton, model.IsScoutEnabled());
    ToggleButtonStatus(_draftButton, model.IsDraftEnabled());
}

COURTWISE_REGISTER_SCREEN(CanvasKey::Draft_Player, DraftPlayerScreen)

}  // namespace cw::screens
