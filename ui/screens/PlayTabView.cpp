#include "ui/screens/PlayTabView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include <fmt/format.h>

#include "core/ConfigManager.h"
#include "core/GameContext.h"
#include "economy/screens/ChecklistPanel.h"
#include "offseason/screens/FreeAgencyView.h"
#include "core/GameManager.h"
#include "model/Team.h"
#include "persistence/LocalSaveManager.h"
#include "season/LeagueSystem.h"
#include "season/Match.h"
#include "season/PlayoffSystem.h"
#include "ui/Navigation.h"
#include "ui/screens/MainMenuTabs.h"
#include "ui/screens/PictureBox.h"
#include "ui/screens/ScreenActions.h"
#include "ui/screens/ScreenCanvas.h"
#include "ui/screens/ScreenTransition.h"

namespace cw::screens {

namespace {

constexpr double kMatchLogoLines = 5.0;
constexpr double kGameLogoLines = 2.2;

TeamPtr FindTeam(int teamID) {
    return LeagueSystem::Instance != nullptr ? LeagueSystem::Instance->GetTeam(teamID) : nullptr;
}

void ShowTeam(const TeamPtr& team, PictureBox* logo, QLabel* name) {
    logo->SetPicture(team ? team->GetTeamLogo() : std::string());
    name->setText(team ? QString::fromStdString(team->GetTeamName()) : QString());
}

// One side of a match: the logo over the name and a caption.
QWidget* MakeSide(QWidget* parent, const char* side, const QString& caption, PictureBox*& logo,
                  QLabel*& name) {
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    logo = new PictureBox(holder, kMatchLogoLines);
    logo->setObjectName(QStringLiteral("%1TeamImage").arg(QLatin1String(side)));
    name = new QLabel(holder);
    name->setObjectName(QStringLiteral("%1TeamText").arg(QLatin1String(side)));
    name->setProperty("role", "title");
    name->setAlignment(Qt::AlignCenter);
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
    setObjectName(QStringLiteral("playoffGameItem%1").arg(gameNumber - 1));
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(QStringLiteral("Game %1").arg(gameNumber), this);
    caption->setProperty("role", "subtitle");
    caption->setAlignment(Qt::AlignCenter);
    _logoImage->setObjectName(QStringLiteral("logoImage"));
    layout->addWidget(caption);
    layout->addWidget(_logoImage, 0, Qt::AlignHCenter);
}

void PlayoffGameItem::SetItem(const TeamPtr& team) {
    if (!team) {
        _logoImage->hide();
        return;
    }
    _logoImage->SetPicture(team->GetTeamLogo());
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
    layout->addStretch(1);
    layout->addLayout(
        MakeMatchRow(this, _homeTeamImage, _homeTeamText, _awayTeamImage, _awayTeamText));
    layout->addStretch(1);
}

void RegularSeasonPlayView::SetDetails(const TeamPtr&) {
    if (LeagueSystem::Instance == nullptr || GameManager::Instance == nullptr) {
        return;
    }
    LeagueSystem& league = *LeagueSystem::Instance;
    league.GetNextGame(GameManager::Instance->GetSeasonStage(),
                       GameManager::Instance->GetCurrentWeek());
    const MatchPtr match = league.GetNextMatchData();
    if (!match) {
        return;
    }
    _weekText->setText(QStringLiteral("Week %1").arg(match->GetWeek()));
    ShowTeam(FindTeam(match->GetHomeTeamID()), _homeTeamImage, _homeTeamText);
    ShowTeam(FindTeam(match->GetAwayTeamID()), _awayTeamImage, _awayTeamText);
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
    auto* games = new QHBoxLayout(_gameItemsRoot);
    games->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_gameItemsRoot);
}

std::string PlayoffsPlayView::SeriesText(const std::string& homeName, const std::string& awayName,
                                         int homeWins, int awayWins, int winsNeeded) {
    if (homeWins == awayWins) {
        return fmt::format("Series is tied at {0}-{1}", homeWins, homeWins);
    }
    const bool homeLeads = homeWins > awayWins;
    const int leaderWins = homeLeads ? homeWins : awayWins;
    const int otherWins = homeLeads ? awayWins : homeWins;
    return fmt::format("{0} {1} series {2}-{3}", homeLeads ? homeName : awayName,
                       leaderWins == winsNeeded ? "won" : "leads", leaderWins, otherWins);
}

void PlayoffsPlayView::EnsureGameItems() {
    const int games = std::max(1, ConfigManager::Current().BestOfAmountInPlayoffs);
    while (static_cast<int>(_playoffGameItems.size()) < games) {
        auto* item =
            new PlayoffGameItem(_gameItemsRoot, static_cast<int>(_playoffGameItems.size()) + 1);
        _gameItemsRoot->layout()->addWidget(item);
        _playoffGameItems.push_back(item);
    }
    for (size_t i = 0; i < _playoffGameItems.size(); ++i) {
        _playoffGameItems[i]->setVisible(static_cast<int>(i) < games);
    }
}

void PlayoffsPlayView::SetDetails(const TeamPtr&) {
    if (PlayoffSystem::Instance == nullptr) {
        return;
    }
    EnsureGameItems();
    const PlayoffMatchupPtr series = PlayoffSystem::Instance->GetNextMatchData();
    if (!series) {
        return;
    }
    const TeamPtr home = FindTeam(series->GetHomeTeamID());
    const TeamPtr away = FindTeam(series->GetAwayTeamID());
    ShowTeam(home, _homeTeamImage, _homeTeamText);
    ShowTeam(away, _awayTeamImage, _awayTeamText);
    const auto [homeWins, awayWins] = series->GetSeriesScore();
    _leadText->setText(QString::fromStdString(SeriesText(
        home ? home->GetTeamName() : std::string(), away ? away->GetTeamName() : std::string(),
        homeWins, awayWins, PlayoffMatchup::WinsNeeded())));
    SetGameItems(*series);
}

void PlayoffsPlayView::SetGameItems(const PlayoffMatchup& series) {
    const MatchList& games = series.GetMatches();
    for (size_t i = 0; i < _playoffGameItems.size(); ++i) {
        PlayoffGameItem* item = _playoffGameItems[i];
        item->SetItem(nullptr);
        if (i >= games.size() || !games[i] || !games[i]->GetMatchStatus()) {
            continue;
        }
        const bool homeWon = games[i]->GetWinStatForTeam(series.GetHomeTeamID()).first > 0;
        item->SetItem(FindTeam(homeWon ? series.GetHomeTeamID() : series.GetAwayTeamID()));
    }
}

PlayTabView::PlayTabView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("playTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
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
    for (QWidget* panel :
         {static_cast<QWidget*>(_regularSeasonPanel), static_cast<QWidget*>(_playoffsPanel),
          _noGamePanel, _waitingPanel, _freeAgencyPanel}) {
        panel->setParent(stage);
        panels->addWidget(panel);
    }
    layout->addWidget(stage, 1);

    auto* controls = new QHBoxLayout();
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
    controls->addStretch(1);
    controls->addWidget(_staffButton);
    controls->addWidget(_saveButton);
    layout->addLayout(controls);
    HideAll();
}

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
    _freeAgencyView = new FreeAgencyView(panel);
    _checklistPanel = new ChecklistPanel(panel);
    columns->addWidget(_freeAgencyView, 3);
    columns->addWidget(_checklistPanel, 2);
    layout->addLayout(columns, 1);
    return panel;
}

void PlayTabView::ShowOffSeason() {
    if (GameContext* context = ScreenCanvas::FindContext(this)) {
        _freeAgencyView->Attach(*context);
        _checklistPanel->Attach(*context);
        _freeAgencyView->LoadFreeAgents();
        _checklistPanel->Refresh();
    }
    _freeAgencyPanel->show();
}

void PlayTabView::HideAll() {
    for (QWidget* widget :
         {static_cast<QWidget*>(_regularSeasonPanel), static_cast<QWidget*>(_playoffsPanel),
          _noGamePanel, _waitingPanel, _freeAgencyPanel, _simButtons, _skipButtons}) {
        widget->hide();
    }
}

void PlayTabView::SetDetails(const TeamPtr& team) {
    HideAll();
    SetButtons();
    if (GameManager::Instance == nullptr || LeagueSystem::Instance == nullptr) {
        return;
    }
    switch (GameManager::Instance->GetSeasonStage()) {
        case SeasonStage::OffSeason:
            ShowOffSeason();
            return;
        case SeasonStage::RegularSeason:
            if (LeagueSystem::Instance->HasNextGame(0)) {
                _regularSeasonPanel->SetDetails(team);
                _regularSeasonPanel->show();
                _simButtons->show();
            } else {
                _noGamePanel->show();
                _skipButtons->show();
            }
            return;
        case SeasonStage::Playoffs: {
            const PlayoffSystem* playoffs = PlayoffSystem::Instance;
            if (playoffs != nullptr && playoffs->IsTeamInPlayoffs() &&
                playoffs->MyTeamSeriesOver()) {
                _waitingPanel->show();
                _skipButtons->show();
            } else if (playoffs != nullptr && playoffs->IsTeamInPlayoffs()) {
                _playoffsPanel->SetDetails(team);
                _playoffsPanel->show();
                _simButtons->show();
            } else {
                _noGamePanel->show();
                _skipButtons->show();
            }
            return;
        }
    }
}

void PlayTabView::SetButtons() {
    const auto advance = [] {
        if (GameManager::Instance != nullptr) {
            GameManager::Instance->Advance();
        }
    };
    ReplaceActions(_simulateAction, _simulateButton, advance);
    ReplaceActions(_skipAction, _skipButton, advance);
    // The match preparation opens behind the doors, as an overlay for the user's team.
    ToggleButtonStatus(_prepareButton, ScreenRegistry::All().contains(CanvasKey::Prematch));
    ReplaceActions(_prepareAction, _prepareButton, [] {
        PlayScreenTransition([] {
            if (Navigation::Instance != nullptr) {
                Navigation::Instance->GoToScreen(true, CanvasKey::Prematch, UserTeam());
            }
        });
    });
    ToggleButtonStatus(_staffButton, ScreenRegistry::All().contains(CanvasKey::Staff));
    ReplaceActions(_staffAction, _staffButton, [] {
        if (Navigation::Instance != nullptr) {
            Navigation::Instance->GoToScreen(Presentation::Overlay, CanvasKey::Staff);
        }
    });
    ToggleButtonStatus(_saveButton, LocalSaveManager::Instance != nullptr);
    ReplaceActions(_saveAction, _saveButton, [] {
        if (LocalSaveManager::Instance != nullptr) {
            LocalSaveManager::Instance->SaveGame();
        }
    });
}

COURTWISE_REGISTER_MAIN_MENU_TAB(MainMenuTab::Play, PlayTabView)

}  // namespace cw::screens
