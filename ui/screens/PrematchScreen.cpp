#include "ui/screens/PrematchScreen.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <string_view>

#include <fmt/format.h>

#include "core/GameManager.h"
#include "model/Player.h"
#include "model/Team.h"
#include "season/LeagueSystem.h"
#include "season/Match.h"
#include "season/PlayoffSystem.h"
#include "ui/Navigation.h"
#include "ui/screens/BenchItem.h"
#include "ui/screens/LineupItem.h"
#include "ui/screens/PictureBox.h"
#include "ui/screens/ScreenActions.h"
#include "ui/screens/ScreenLayout.h"
#include "ui/screens/ScreenTransition.h"

namespace cw::screens {

namespace {

// The slots in the order of Team::GetLineup().
constexpr std::array<std::string_view, 5> kSlotPositions = {kPowerForward, kSmallForward,
                                                            kShootingGuard, kPointGuard, kCenter};

QLabel* MakeLabel(QWidget* parent, const std::string& name, const char* role) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromStdString(name));
    if (role != nullptr) {
        label->setProperty("role", role);
    }
    return label;
}

// The first roster player with the highest rating.
PlayerPtr BestPlayer(const Team& team) {
    PlayerPtr best;
    int bestRating = 0;
    for (const PlayerPtr& player : team.GetPlayersFromTeam()) {
        const int rating = player->CalculateRatingForPosition();
        if (best == nullptr || rating > bestRating) {
            best = player;
            bestRating = rating;
        }
    }
    return best;
}

TeamPtr LeagueTeam(int id) {
    return LeagueSystem::Instance != nullptr ? LeagueSystem::Instance->GetTeam(id) : nullptr;
}

}  // namespace

PrematchScreen::PrematchScreen(QWidget* parent)
    : ScreenCanvas(CanvasKey::Prematch, parent),
      _lineupItemsRoot(new QWidget(this)),
      _benchItemsRoot(new QFrame(this)),
      _selectAutomaticallyButton(new QPushButton(QStringLiteral("Select automatically"), this)),
      _clearButton(new QPushButton(QStringLiteral("Clear"), this)),
      _goToGameButton(new QPushButton(QStringLiteral("Go to game"), this)),
      _gameTypeText(MakeLabel(this, "gameTypeText", "heading")) {
    setObjectName(QStringLiteral("prematchScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);

    // The header leaves the top-left corner to the back control.
    auto* header = new QHBoxLayout();
    _headerLeftSpace = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    _headerRightSpace = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    header->addSpacerItem(_headerLeftSpace);
    header->addWidget(MakeSideCard("home", _home), 5);
    auto* middle = new QVBoxLayout();
    _gameTypeText->setAlignment(Qt::AlignCenter);
    auto* versus = new QLabel(QStringLiteral("VS"), this);
    versus->setProperty("role", "title");
    versus->setAlignment(Qt::AlignCenter);
    middle->addWidget(_gameTypeText);
    middle->addWidget(versus);
    header->addLayout(middle, 2);
    header->addWidget(MakeSideCard("away", _away), 5);
    header->addSpacerItem(_headerRightSpace);
    layout->addLayout(header, 3);

    _lineupItemsRoot->setObjectName(QStringLiteral("lineupItemsRoot"));
    auto* slots = new QHBoxLayout(_lineupItemsRoot);
    slots->setContentsMargins(0, 0, 0, 0);
    slots->setSpacing(10);
    for (size_t k = 0; k < kSlotPositions.size(); ++k) {
        auto* slot = new LineupItem(_lineupItemsRoot, std::string(kSlotPositions[k]));
        slot->setObjectName(QStringLiteral("lineupSlot%1").arg(k));
        slots->addWidget(slot, 1);
        _lineupItems.push_back(slot);
    }
    layout->addWidget(_lineupItemsRoot, 5);

    auto* lower = new QHBoxLayout();
    lower->setSpacing(12);
    _benchItemsRoot->setObjectName(QStringLiteral("benchItemsRoot"));
    _benchItemsRoot->setProperty("role", "card");
    auto* bench = new QGridLayout(_benchItemsRoot);
    bench->setSpacing(6);
    for (int k = 0; k < kBenchRows; ++k) {
        auto* row = new BenchItem(_benchItemsRoot, this);
        row->setObjectName(QStringLiteral("benchRow%1").arg(k));
        bench->addWidget(row, k / kBenchColumns, k % kBenchColumns);
        _benchItems.push_back(row);
    }
    bench->setRowStretch(kBenchRows / kBenchColumns, 1);
    lower->addWidget(_benchItemsRoot, 4);

    auto* buttons = new QVBoxLayout();
    _selectAutomaticallyButton->setObjectName(QStringLiteral("selectAutomaticallyButton"));
    _clearButton->setObjectName(QStringLiteral("clearButton"));
    _goToGameButton->setObjectName(QStringLiteral("goToGameButton"));
    _selectAutomaticallyButton->setProperty("role", "secondary");
    _clearButton->setProperty("role", "secondary");
    for (QPushButton* button : {_selectAutomaticallyButton, _clearButton, _goToGameButton}) {
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        buttons->addWidget(button, 1);
    }
    lower->addLayout(buttons, 1);
    layout->addLayout(lower, 5);

    _lineupChanged = Team::OnLineupChanged.Subscribe([this](Team& team) {
        // The simulator redraws lineups all through a match; only a shown screen redraws.
        if (!isVisible() || GameManager::Instance == nullptr ||
            team.GetTeamID() != GameManager::Instance->GetTeamID()) {
            return;
        }
        SetDetails(UserTeam());
    });
}

QWidget* PrematchScreen::MakeSideCard(const char* prefix, Side& side) {
    const std::string p(prefix);
    auto* card = new QFrame(this);
    card->setObjectName(QString::fromStdString(p + "TeamCard"));
    card->setProperty("role", "card");
    side.logo = new PictureBox(card, 3.2);
    side.logo->setObjectName(QString::fromStdString(p + "TeamLogo"));
    side.name = MakeLabel(card, p + "TeamName", "teamTitle");
    side.position = MakeLabel(card, p + "TeamPosition", "heading");
    side.record = MakeLabel(card, p + "TeamRecord", nullptr);
    side.bestPlayer = MakeLabel(card, p + "TeamBestPlayer", "subtitle");
    auto* standing = new QHBoxLayout();
    standing->setSpacing(14);
    standing->addWidget(side.position);
    standing->addWidget(side.record, 1);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    texts->addWidget(side.name);
    texts->addLayout(standing);
    texts->addWidget(side.bestPlayer);
    auto* layout = new QHBoxLayout(card);
    layout->addWidget(side.logo);
    layout->addLayout(texts, 1);
    return card;
}

void PrematchScreen::resizeEvent(QResizeEvent* event) {
    ScreenCanvas::resizeEvent(event);
    ApplyScreenMargins(this);
    // The header starts right of the back control.
    const int space = BackControlWidth(this) - width() / 40;
    _headerLeftSpace->changeSize(space, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    _headerRightSpace->changeSize(space / 3, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    layout()->invalidate();
}

void PrematchScreen::OnShown() {
    SetDetails(UserTeam());
}

void PrematchScreen::hideEvent(QHideEvent* event) {
    for (BenchItem* row : _benchItems) {
        row->CancelDrag();
    }
    ScreenCanvas::hideEvent(event);
}

void PrematchScreen::GoToPrematchView() {
    PlayScreenTransition([] {
        if (Navigation::Instance != nullptr) {
            Navigation::Instance->GoToScreen(true, CanvasKey::Prematch, UserTeam());
        }
    });
}

void PrematchScreen::SetDetails(const TeamPtr& team) {
    if (team == nullptr || GameManager::Instance == nullptr ||
        team->GetTeamID() != GameManager::Instance->GetTeamID()) {
        return;
    }
    const PlayerList lineup = team->GetPlayersFromIDs(team->GetLineup());
    PlayerList bench;
    for (const PlayerPtr& player : team->GetPlayersFromTeam()) {
        if (std::find(lineup.begin(), lineup.end(), player) == lineup.end()) {
            bench.push_back(player);
        }
    }
    SetLineup(lineup);
    SetBench(bench);
    const bool complete =
        std::all_of(lineup.begin(), lineup.end(), [](const PlayerPtr& p) { return p != nullptr; });
    SetButtons(team, complete && lineup.size() == _lineupItems.size());
    SetHeader();
}

void PrematchScreen::SetLineup(const PlayerList& lineup) {
    for (size_t k = 0; k < _lineupItems.size(); ++k) {
        _lineupItems[k]->SetPlayerDetails(k < lineup.size() ? lineup[k] : nullptr);
    }
}

void PrematchScreen::SetBench(const PlayerList& bench) {
    for (size_t k = 0; k < _benchItems.size(); ++k) {
        BenchItem* row = _benchItems[k];
        if (row->IsDragging()) {
            continue;
        }
        if (k < bench.size()) {
            row->SetPlayerDetails(bench[k]);
            row->show();
        } else {
            row->hide();
        }
    }
}

void PrematchScreen::SetButtons(const TeamPtr& team, bool lineupComplete) {
    const std::weak_ptr<Team> weakTeam = team;
    ReplaceActions(_selectAutomaticallyAction, _selectAutomaticallyButton, [weakTeam] {
        if (const TeamPtr shown = weakTeam.lock()) {
            shown->GenerateLineup();
        }
    });
    ReplaceActions(_clearAction, _clearButton, [weakTeam] {
        if (const TeamPtr shown = weakTeam.lock()) {
            shown->EmptyLineup();
        }
    });
    ToggleButtonStatus(_goToGameButton, lineupComplete);
    ReplaceActions(_goToGameAction, _goToGameButton, [] {
        if (Navigation::Instance != nullptr) {
            Navigation::Instance->GoToScreen(true, CanvasKey::MatchOptions);
        }
    });
}

void PrematchScreen::SetHeader() {
    TeamPtr home;
    TeamPtr away;
    const bool playoffGame = GameManager::Instance->GetSeasonStage() == SeasonStage::Playoffs &&
                             PlayoffSystem::Instance != nullptr &&
                             PlayoffSystem::Instance->IsTeamInPlayoffs();
    if (playoffGame) {
        PlayoffSystem::Instance->SetNextMatch();
        if (const PlayoffMatchupPtr series = PlayoffSystem::Instance->GetNextMatchData()) {
            // The venue alternates within a series, so the next game names its own sides.
            const MatchPtr game = series->GetNextMatch();
            home = LeagueTeam(game ? game->GetHomeTeamID() : series->GetHomeTeamID());
            away = LeagueTeam(game ? game->GetAwayTeamID() : series->GetAwayTeamID());
        }
    } else if (LeagueSystem::Instance != nullptr && !LeagueSystem::Instance->GetMatches().empty()) {
        if (const MatchPtr match = LeagueSystem::Instance->GetNextMatchData()) {
            home = LeagueTeam(match->GetHomeTeamID());
            away = LeagueTeam(match->GetAwayTeamID());
        }
    }
    _gameTypeText->setText(QString::fromLatin1(playoffGame ? kPlayoffGameText : kLeagueGameText));
    ShowSide(_home, home);
    ShowSide(_away, away);
}

void PrematchScreen::ShowSide(const Side& side, const TeamPtr& team) {
    if (team == nullptr) {
        side.logo->SetPicture({});
        for (QLabel* text : {side.name, side.position, side.record, side.bestPlayer}) {
            text->clear();
        }
        return;
    }
    side.logo->SetPicture(team->GetTeamLogo());
    side.name->setText(QString::fromStdString(team->GetTeamName()));
    side.position->setText(QString::fromStdString(fmt::format("#{0}", team->GetSeed())));
    const TeamSeason& season = team->GetCurrentSeasonStats();
    side.record->setText(QString::fromStdString(std::to_string(season.GetWins()) + " - " +
                                                std::to_string(season.GetLosses())));
    const PlayerPtr best = BestPlayer(*team);
    side.bestPlayer->setText(
        best == nullptr ? QString()
                        : QString::fromStdString(fmt::format("{0} ({1})", best->GetFullName(),
                                                             best->CalculateRatingForPosition())));
}

COURTWISE_REGISTER_SCREEN(CanvasKey::Prematch, PrematchScreen)

}  // namespace cw::screens
