/*
 * Builds the tab from which the user plays the next game, follows a playoff series or works
 * through the off-season. The constructor makes nearly all widgets once, and afterwards they are
 * only filled, shown and hidden. AttachContext creates the model and has to come before any
 * redraw, since Redraw uses the model unchecked. From then on a press goes to the model, the model
 * raises OnChanged, and Redraw hides the changeable parts and shows those the model names. The
 * view decides nothing about the game itself.
 */
#include "ui/screens/PlayTabView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include <fmt/format.h>

#include "economy/screens/ChecklistPanel.h"
#include "offseason/screens/FreeAgencyView.h"
#include "offseason/screens/ResignView.h"
#include "ui/Navigation.h"
#include "ui/PlannedMinutes.h"
#include "ui/SimulateAhead.h"
#include "ui/screens/Elide.h"
#include "ui/screens/MainMenuTabs.h"
#include "ui/screens/PictureBox.h"
#include "ui/screens/ScreenActions.h"

namespace cw::screens {

namespace {

// Sides in text lines, not pixels: with a line height of 20, a team's logo is 100 pixels wide and
// the logo of a series game 44.
constexpr double kMatchLogoLines = 5.0;
constexpr double kGameLogoLines = 2.2;

void ShowTeam(const PlayTabModel::Side& side, PictureBox* logo, QLabel* name) {
    logo->SetPicture(side.logo);
    name->setText(QString::fromStdString(side.name));
}

// One side of a match: the logo over the name and a caption.
QWidget* MakeSide(QWidget* parent, const char* side, const QString& caption, PictureBox*& logo,
                  QLabel*& name) {
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    logo = new PictureBox(holder, kMatchLogoLines);
    // Gives "homeTeamImage" or "awayTeamImage". The regular season and the playoff panel both use
    // these names, so a search by name has to start from the panel, not from the tab.
    logo->setObjectName(QStringLiteral("%1TeamImage").arg(QLatin1String(side)));
    name = new QLabel(holder);
    name->setObjectName(QStringLiteral("%1TeamText").arg(QLatin1String(side)));
    name->setProperty("role", "title");
    name->setAlignment(Qt::AlignCenter);
    // The name's own width is ignored, so a long team name cannot push its side wider than the
    // other and move the "vs" off the middle.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ElideWhenCut(name);
    auto* captionText = new QLabel(caption, holder);
    captionText->setProperty("role", "subtitle");
    captionText->setAlignment(Qt::AlignCenter);
    layout->addWidget(logo, 0, Qt::AlignHCenter);
    layout->addWidget(name);
    layout->addWidget(captionText);
    return holder;
}

QHBoxLayout* MakeMatchRow(QWidget* parent, PictureBox*& homeLogo, QLabel*& homeName,
                          PictureBox*& awayLogo, QLabel*& awayName) {
    // The row has no parent yet, and the caller has to add it to a layout. Its widgets already
    // belong to `parent`. Both sides get stretch 1 and the "vs" none, so the sides share what it
    // leaves over.
    auto* row = new QHBoxLayout();
    row->addWidget(MakeSide(parent, "home", QStringLiteral("Home"), homeLogo, homeName), 1);
    auto* versus = new QLabel(QStringLiteral("vs"), parent);
    versus->setProperty("role", "title");
    versus->setAlignment(Qt::AlignCenter);
    row->addWidget(versus);
    row->addWidget(MakeSide(parent, "away", QStringLiteral("Away"), awayLogo, awayName), 1);
    return row;
}

QLabel* MakeHeading(QWidget* parent, const QString& text) {
    auto* heading = new QLabel(text, parent);
    heading->setProperty("role", "heading");
    heading->setAlignment(Qt::AlignCenter);
    return heading;
}

}  // namespace

// Returns the strip and hands its label and button back through the references. The button is not
// connected here; that is left to the caller. The label has to stay a direct child of the strip,
// because PlayTabView finds the strip as the label's parent.
QWidget* MakeMinutesWarning(QWidget* parent, QLabel*& text, QPushButton*& button) {
    auto* strip = new QFrame(parent);
    strip->setObjectName(QStringLiteral("minutesWarning"));
    strip->setProperty("role", "warning");
    auto* layout = new QHBoxLayout(strip);
    text = new QLabel(strip);
    text->setObjectName(QStringLiteral("minutesWarningText"));
    text->setWordWrap(true);
    button = new QPushButton(QString::fromLatin1(kAutoAssignMinutesText), strip);
    button->setObjectName(QStringLiteral("autoAssignMinutesButton"));
    layout->addWidget(text, 1);
    layout->addWidget(button);
    return strip;
}

namespace {

QPushButton* MakeButton(QWidget* parent, QLayout* layout, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    layout->addWidget(button);
    return button;
}

}  // namespace

PlayoffGameItem::PlayoffGameItem(QWidget* parent, int gameNumber)
    : QFrame(parent), _logoImage(new PictureBox(this, kGameLogoLines)) {
    setProperty("role", "card");
    // The caption counts from 1 and the object name from 0: "Game 1" is playoffGameItem0.
    setObjectName(QStringLiteral("playoffGameItem%1").arg(gameNumber - 1));
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(QStringLiteral("Game %1").arg(gameNumber), this);
    caption->setProperty("role", "subtitle");
    caption->setAlignment(Qt::AlignCenter);
    _logoImage->setObjectName(QStringLiteral("logoImage"));
    layout->addWidget(caption);
    layout->addWidget(_logoImage, 0, Qt::AlignHCenter);
}

// An empty logo means there is no winner to show for this game. The picture is hidden, which also
// covers a logo left from an earlier series, while the caption stays.
void PlayoffGameItem::SetItem(const std::string& winnerLogo) {
    if (winnerLogo.empty()) {
        _logoImage->hide();
        return;
    }
    _logoImage->SetPicture(winnerLogo);
    _logoImage->show();
}

RegularSeasonPlayView::RegularSeasonPlayView(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("regularSeasonPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeHeading(this, QStringLiteral("Next game")));
    _weekText = new QLabel(this);
    _weekText->setObjectName(QStringLiteral("weekText"));
    _weekText->setProperty("role", "subtitle");
    _weekText->setAlignment(Qt::AlignCenter);
    layout->addWidget(_weekText);
    // This stretch and the equal one after the row keep the match in the middle of the height left
    // over.
    layout->addStretch(1);
    layout->addLayout(
        MakeMatchRow(this, _homeTeamImage, _homeTeamText, _awayTeamImage, _awayTeamText));
    layout->addStretch(1);
}

void RegularSeasonPlayView::Show(const PlayTabModel& model) {
    _weekText->setText(QString::fromStdString(model.WeekText()));
    ShowTeam(model.Home(), _homeTeamImage, _homeTeamText);
    ShowTeam(model.Away(), _awayTeamImage, _awayTeamText);
}

PlayoffsPlayView::PlayoffsPlayView(QWidget* parent)
    : QFrame(parent), _gameItemsRoot(new QWidget(this)), _leadText(new QLabel(this)) {
    setObjectName(QStringLiteral("playoffsPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeHeading(this, QStringLiteral("Playoff series")));
    _leadText->setObjectName(QStringLiteral("leadText"));
    _leadText->setAlignment(Qt::AlignCenter);
    layout->addWidget(_leadText);
    layout->addLayout(
        MakeMatchRow(this, _homeTeamImage, _homeTeamText, _awayTeamImage, _awayTeamText));
    _gameItemsRoot->setObjectName(QStringLiteral("playoffGameItems"));
    // EnsureGameItems adds its items through this layout, so it has to be set before the first
    // Show.
    auto* games = new QHBoxLayout(_gameItemsRoot);
    games->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_gameItemsRoot);
}

// Items are added but never removed, so a shorter series reuses them. Going from 5 games to 7
// creates "Game 6" and "Game 7"; going back to 5 hides those two and keeps them for later.
void PlayoffsPlayView::EnsureGameItems(size_t games) {
    while (_playoffGameItems.size() < games) {
        auto* item =
            new PlayoffGameItem(_gameItemsRoot, static_cast<int>(_playoffGameItems.size()) + 1);
        _gameItemsRoot->layout()->addWidget(item);
        _playoffGameItems.push_back(item);
    }
    for (size_t i = 0; i < _playoffGameItems.size(); ++i) {
        _playoffGameItems[i]->setVisible(i < games);
    }
}

void PlayoffsPlayView::Show(const PlayTabModel& model) {
    const std::vector<std::string>& winners = model.GameWinnerLogos();
    // Comes before the loop below, which fills only items that exist; without it, the logos of new
    // games would have no place.
    EnsureGameItems(winners.size());
    ShowTeam(model.Home(), _homeTeamImage, _homeTeamText);
    ShowTeam(model.Away(), _awayTeamImage, _awayTeamText);
    _leadText->setText(QString::fromStdString(model.SeriesText()));
    for (size_t i = 0; i < _playoffGameItems.size(); ++i) {
        // Hidden items left from a longer series are emptied too. With 7 items and 5 winners, the
        // items at index 5 and 6 get an empty logo, so no old winner appears when they are shown
        // again.
        _playoffGameItems[i]->SetItem(i < winners.size() ? winners[i] : std::string());
    }
}

PlayTabView::PlayTabView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("playTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MakeMinutesWarning(this, _minutesWarningText, _autoAssignButton));
    // The label's parent is the strip that was just added, so hiding it hides the text and the
    // button together.
    _minutesWarning = _minutesWarningText->parentWidget();
    auto* stage = new QFrame(this);
    stage->setProperty("role", "card");
    auto* panels = new QVBoxLayout(stage);
    _regularSeasonPanel = new RegularSeasonPlayView(stage);
    _playoffsPanel = new PlayoffsPlayView(stage);
    _noGamePanel = MakeMessagePanel(
        "noGamePanel", QStringLiteral("No game to play"),
        QStringLiteral("Your team has no game coming up. Skip ahead to follow the rest of the "
                       "league."));
    _waitingPanel = MakeMessagePanel(
        "waitingPanel", QStringLiteral("Series won"),
        QStringLiteral("Your team is through to the next round. Skip ahead while the other "
                       "series are decided."));
    _freeAgencyPanel = MakeOffSeasonPanel();
    // The five panels share one stage. Redraw shows at most one of them, and a hidden widget takes
    // no room in a Qt layout, so the shown one gets the whole stage.
    for (QWidget* panel :
         {static_cast<QWidget*>(_regularSeasonPanel), static_cast<QWidget*>(_playoffsPanel),
          _noGamePanel, _waitingPanel, _freeAgencyPanel}) {
        panel->setParent(stage);
        panels->addWidget(panel);
    }
    layout->addWidget(stage, 1);

    auto* controls = new QHBoxLayout();
    // The two match buttons sit in one holder, and the skip button in another, so that Redraw can
    // switch between the groups with one call for each.
    _simButtons = new QWidget(this);
    _simButtons->setObjectName(QStringLiteral("simButtons"));
    auto* sim = new QHBoxLayout(_simButtons);
    sim->setContentsMargins(0, 0, 0, 0);
    _prepareButton =
        MakeButton(_simButtons, sim, "prepareMatchButton", QStringLiteral("Prepare match"));
    _prepareButton->setProperty("role", "secondary");
    _simulateButton =
        MakeButton(_simButtons, sim, "simulateButton", QStringLiteral("Simulate match"));
    _skipButtons = new QWidget(this);
    _skipButtons->setObjectName(QStringLiteral("skipButtons"));
    auto* skip = new QHBoxLayout(_skipButtons);
    skip->setContentsMargins(0, 0, 0, 0);
    _skipButton = MakeButton(_skipButtons, skip, "skipButton", QStringLiteral("Skip ahead"));
    _staffButton = new QPushButton(QStringLiteral("Staff"), this);
    _staffButton->setObjectName(QStringLiteral("staffButton"));
    _staffButton->setProperty("role", "secondary");
    _saveButton = new QPushButton(QStringLiteral("Save game"), this);
    _saveButton->setObjectName(QStringLiteral("saveButton"));
    _saveButton->setProperty("role", "secondary");
    controls->addWidget(_simButtons);
    controls->addWidget(_skipButtons);
    // Has no caption yet; Redraw sets it from the model each time.
    _simulateAheadButton = new QPushButton(this);
    _simulateAheadButton->setObjectName(QStringLiteral("simulateAheadButton"));
    controls->addWidget(_simulateAheadButton);
    controls->addStretch(1);
    controls->addWidget(_staffButton);
    controls->addWidget(_saveButton);
    layout->addLayout(controls);
    HideAll();
}

// The panel starts as a child of the tab, and the constructor then moves it to the stage. The
// stretches above and below keep the message in the middle.
QWidget* PlayTabView::MakeMessagePanel(const char* name, const QString& title,
                                       const QString& text) {
    auto* panel = new QWidget(this);
    panel->setObjectName(QLatin1String(name));
    auto* layout = new QVBoxLayout(panel);
    layout->addStretch(1);
    layout->addWidget(MakeHeading(panel, title));
    auto* body = new QLabel(text, panel);
    body->setWordWrap(true);
    body->setAlignment(Qt::AlignCenter);
    layout->addWidget(body);
    layout->addStretch(1);
    return panel;
}

QWidget* PlayTabView::MakeOffSeasonPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("freeAgencyPanel"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MakeHeading(panel, QStringLiteral("Off-season")));
    auto* columns = new QHBoxLayout();
    _resignView = new ResignView(panel);
    _freeAgencyView = new FreeAgencyView(panel);
    _checklistPanel = new ChecklistPanel(panel);
    // The two lists share the column's height evenly; their rows scroll.
    _freeAgencyView->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    auto* lists = new QVBoxLayout();
    lists->addWidget(_resignView, 1);
    lists->addWidget(_freeAgencyView, 1);
    // The lists get three fifths of the width and the checklist two, so about 600 and 400 of 1000
    // pixels before spacing.
    columns->addLayout(lists, 3);
    columns->addWidget(_checklistPanel, 2);
    layout->addLayout(columns, 1);
    return panel;
}

// The staff and save buttons are left out on purpose of the list: they stay visible with every
// panel, and Redraw changes only their status. A new part that depends on the model's state
// belongs in this list, or it would stay on screen after the state has changed.
void PlayTabView::HideAll() {
    for (QWidget* widget :
         {static_cast<QWidget*>(_regularSeasonPanel), static_cast<QWidget*>(_playoffsPanel),
          _noGamePanel, _waitingPanel, _freeAgencyPanel, _simButtons, _skipButtons,
          _minutesWarning, static_cast<QWidget*>(_simulateAheadButton)}) {
        widget->hide();
    }
}

// The handlers look up _model when they run, so the model has to exist before the first press or
// event. Call this once: a second call would connect every button again, and one press would reach
// the model twice.
void PlayTabView::AttachContext(GameContext& context) {
    _model = std::make_unique<PlayTabModel>(context);
    _modelChanged = _model->OnChanged.Subscribe([this] { Redraw(); });
    connect(_prepareButton, &QPushButton::clicked, this, [this] { _model->PressPrepareMatch(); });
    connect(_simulateButton, &QPushButton::clicked, this, [this] { _model->PressAdvance(); });
    // Simulate and skip lead to the same call, so what advancing means is left to the model. Only
    // one of the two button groups is shown at a time.
    connect(_skipButton, &QPushButton::clicked, this, [this] { _model->PressAdvance(); });
    connect(_saveButton, &QPushButton::clicked, this, [this] { _model->PressSave(); });
    connect(_staffButton, &QPushButton::clicked, this, [this] { _model->PressStaff(); });
    connect(_autoAssignButton, &QPushButton::clicked, this,
            [this] { _model->PressAutoAssignMinutes(); });
    connect(_simulateAheadButton, &QPushButton::clicked, this,
            [this] { _model->PressSimulateAhead(); });
    // The control is disabled while a run plays and enabled again when it has ended.
    _aheadChanged = SimulateAhead::OnChanged.Subscribe([this] { _model->Refresh(); });
    // An overlay closed over the menu (the rotation, the match preparation) may have changed
    // the planned minutes the warning is about.
    _screensChanged = Navigation::OnBackButtonUpdated.Subscribe([this](bool) {
        // A hidden tab is left alone; it is brought up to date through SetDetails instead.
        if (isVisible()) {
            _model->Refresh();
        }
    });
    _freeAgencyView->Attach(context);
    _resignView->Attach(context);
    _checklistPanel->Attach(context);
}

// The team is not used, because the model was given the context and works from that. Before
// AttachContext there is no model, and the call does nothing.
void PlayTabView::SetDetails(const TeamPtr&) {
    if (_model != nullptr) {
        _model->Refresh();
    }
}

// Returns null for None, which Redraw takes as no panel to show. The switch has no default, so a
// compiler can warn when a new panel is added without a case here.
QWidget* PlayTabView::PanelOf(PlayTabModel::Panel panel) const {
    switch (panel) {
        case PlayTabModel::Panel::RegularSeason:
            return _regularSeasonPanel;
        case PlayTabModel::Panel::Playoffs:
            return _playoffsPanel;
        case PlayTabModel::Panel::NoGame:
            return _noGamePanel;
        case PlayTabModel::Panel::Waiting:
            return _waitingPanel;
        case PlayTabModel::Panel::FreeAgency:
            return _freeAgencyPanel;
        case PlayTabModel::Panel::None:
            break;
    }
    return nullptr;
}

// Starts from everything hidden, so no part of the previous state has to be undone one by one. The
// chosen panel is filled first and shown afterwards.
void PlayTabView::Redraw() {
    HideAll();
    const PlayTabModel& model = *_model;
    if (model.ShownPanel() == PlayTabModel::Panel::RegularSeason) {
        _regularSeasonPanel->Show(model);
    } else if (model.ShownPanel() == PlayTabModel::Panel::Playoffs) {
        _playoffsPanel->Show(model);
    }
    // The off-season views are reloaded on each redraw, but only while their panel is the one
    // shown, so the rest of the season does not pay for it.
    if (model.ShownPanel() == PlayTabModel::Panel::FreeAgency) {
        // Both lists follow the league: who is a free agent and what the team has done.
        _freeAgencyView->LoadFreeAgents();
        _resignView->Refresh();
        _checklistPanel->Refresh();
    }
    if (QWidget* panel = PanelOf(model.ShownPanel())) {
        panel->show();
    }
    // The two groups exclude each other, since ShownControls has one value at a time; with a value
    // other than these two, both stay hidden.
    _simButtons->setVisible(model.ShownControls() == PlayTabModel::Controls::Simulate);
    _skipButtons->setVisible(model.ShownControls() == PlayTabModel::Controls::Skip);
    _minutesWarning->setVisible(model.MinutesWarningShown());
    _minutesWarningText->setText(QString::fromStdString(model.MinutesWarningText()));
    _simulateAheadButton->setVisible(model.SimulateAheadShown());
    _simulateAheadButton->setText(QString::fromStdString(model.SimulateAheadText()));
    // Being shown and being usable are separate answers of the model: a control can stay in view
    // while its action is not possible, as this one does during a run.
    ToggleButtonStatus(_simulateAheadButton, model.CanSimulateAhead());
    ToggleButtonStatus(_prepareButton, model.CanPrepareMatch());
    ToggleButtonStatus(_saveButton, model.CanSave());
    ToggleButtonStatus(_staffButton, model.CanOpenStaff());
}

COURTWISE_REGISTER_MAIN_MENU_TAB(MainMenuTab::Play, PlayTabView)

}  // namespace cw::screens
