#include "ui/screens/SetupScreen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <utility>

#include <fmt/format.h>

#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "model/Extensions.h"
#include "model/Player.h"
#include "model/Team.h"
#include "offseason/DraftPick.h"
#include "season/LeagueSystem.h"
#include "ui/Navigation.h"
#include "ui/TeamSelection.h"
#include "ui/screens/PictureBox.h"
#include "ui/screens/PlayerItem.h"
#include "ui/screens/RichLabel.h"
#include "ui/screens/ScreenActions.h"

namespace cw::screens {

namespace {

constexpr double kTeamLogoLines = 6.0;

// The money text of an amount that may be negative: the sign goes in front of the amount's own
// text, so that a payroll 5 million over the cap reads -5.0M rather than as thousands.
std::string SignedMoney(int amount) {
    if (amount >= 0) {
        return Extensions::ConvertToMonetaryString(amount);
    }
    const int64_t magnitude = -static_cast<int64_t>(amount);
    return "-" + Extensions::ConvertToMonetaryString(
                     static_cast<int>(std::min<int64_t>(magnitude, INT32_MAX)));
}

RichLabel* AddSummaryText(QVBoxLayout* layout, QWidget* parent, const char* name) {
    auto* label = new RichLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setProperty("role", "summary");
    layout->addWidget(label);
    return label;
}

}  // namespace

SetupScreen::SetupScreen(QWidget* parent)
    : ScreenCanvas(CanvasKey::Setup, parent),
      _teamLogo(new PictureBox(this, kTeamLogoLines)),
      _teamDataObject(new QFrame(this)),
      _noTeamSelectedObject(new QFrame(this)),
      _bestPlayersRoot(new QWidget(this)),
      _teamNameText(new QLabel(this)),
      _selectTeamButton(new QPushButton(QStringLiteral("Select team"), this)),
      _randomTeamButton(new QPushButton(QStringLiteral("Random team"), this)),
      _startGameButton(new QPushButton(QStringLiteral("Start game"), this)) {
    setObjectName(QStringLiteral("setupScreen"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Choose your team"), this);
    title->setProperty("role", "title");
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    auto* body = new QHBoxLayout();
    layout->addLayout(body, 1);

    // The team summary.
    _teamDataObject->setObjectName(QStringLiteral("teamDataObject"));
    _teamDataObject->setProperty("role", "card");
    auto* summary = new QVBoxLayout(_teamDataObject);
    auto* top = new QHBoxLayout();
    _teamLogo->setParent(_teamDataObject);
    _teamLogo->setObjectName(QStringLiteral("setupTeamLogo"));
    top->addWidget(_teamLogo);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    _teamNameText->setParent(_teamDataObject);
    _teamNameText->setObjectName(QStringLiteral("setupTeamName"));
    _teamNameText->setProperty("role", "title");
    texts->addWidget(_teamNameText);
    _ratingText = AddSummaryText(texts, _teamDataObject, "ratingText");
    _salaryText = AddSummaryText(texts, _teamDataObject, "salaryText");
    _mediaExpectationText = AddSummaryText(texts, _teamDataObject, "mediaExpectationText");
    _draftPickOneText = AddSummaryText(texts, _teamDataObject, "draftPickOneText");
    _draftPickTwoText = AddSummaryText(texts, _teamDataObject, "draftPickTwoText");
    texts->addStretch(1);
    top->addLayout(texts, 1);
    summary->addLayout(top);
    auto* bestHeading = new QLabel(QStringLiteral("Best players"), _teamDataObject);
    bestHeading->setProperty("role", "heading");
    summary->addWidget(bestHeading);
    _bestPlayersRoot->setParent(_teamDataObject);
    _bestPlayersRoot->setObjectName(QStringLiteral("bestPlayersRoot"));
    auto* rows = new QVBoxLayout(_bestPlayersRoot);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    for (int k = 0; k < kBestPlayerRows; ++k) {
        auto* row = new PlayerItem(_bestPlayersRoot);
        row->setObjectName(QStringLiteral("bestPlayerRow%1").arg(k));
        rows->addWidget(row);
        _bestPlayerRows.push_back(row);
    }
    summary->addWidget(_bestPlayersRoot);
    summary->addStretch(1);
    body->addWidget(_teamDataObject, 3);

    // Before a choice.
    _noTeamSelectedObject->setObjectName(QStringLiteral("noTeamSelectedObject"));
    _noTeamSelectedObject->setProperty("role", "card");
    auto* noTeam = new QVBoxLayout(_noTeamSelectedObject);
    noTeam->addStretch(1);
    auto* noTeamTitle = new QLabel(QStringLiteral("No team selected yet"), _noTeamSelectedObject);
    noTeamTitle->setProperty("role", "title");
    noTeamTitle->setAlignment(Qt::AlignCenter);
    auto* noTeamText =
        new QLabel(QStringLiteral("Pick a team from the list of the league, or let chance decide."),
                   _noTeamSelectedObject);
    noTeamText->setAlignment(Qt::AlignCenter);
    noTeamText->setWordWrap(true);
    noTeam->addWidget(noTeamTitle);
    noTeam->addWidget(noTeamText);
    noTeam->addStretch(1);
    body->addWidget(_noTeamSelectedObject, 3);

    auto* controls = new QVBoxLayout();
    _selectTeamButton->setObjectName(QStringLiteral("selectTeamButton"));
    _randomTeamButton->setObjectName(QStringLiteral("randomTeamButton"));
    _randomTeamButton->setProperty("role", "secondary");
    _startGameButton->setObjectName(QStringLiteral("startGameButton"));
    controls->addWidget(_selectTeamButton);
    controls->addWidget(_randomTeamButton);
    controls->addStretch(1);
    controls->addWidget(_startGameButton);
    body->addLayout(controls, 1);

    _selectedTeam =
        TeamSelection::OnSelectedTeam.Subscribe([this](const TeamPtr& team) { SetDetails(team); });
    SetButtons();
    ShowNoTeam();
}

void SetupScreen::OnShown() {
    // Every visit starts a new game's choice: the league behind the screen has just been read
    // afresh, so nothing shown before belongs to it.
    SetButtons();
    ShowNoTeam();
}

void SetupScreen::ShowNoTeam() {
    _teamDataObject->hide();
    _noTeamSelectedObject->show();
    ToggleButtonStatus(_startGameButton, false);
}

std::string SetupScreen::RatingText(int averageRating) {
    return fmt::format("Average team rating  <color=\"white\">{0} OVR", averageRating);
}

std::string SetupScreen::SalaryText(int payroll, int salaryCap) {
    return "Current salary  <color=\"white\">" + SignedMoney(payroll) + " / " +
           SignedMoney(salaryCap) + "    (" +
           SignedMoney(static_cast<int>(std::clamp<int64_t>(
               static_cast<int64_t>(salaryCap) - payroll, INT32_MIN, INT32_MAX))) +
           ")";
}

std::string SetupScreen::MediaExpectationText(int place) {
    return "Media expectation  <color=\"white\">" + Extensions::GetMediaExpectation(place);
}

std::string SetupScreen::DraftPickText(int round, int pick) {
    return fmt::format("Round {0}  <color=\"white\">Pick {1}", round, pick);
}

int SetupScreen::RatingPlace(const Team& team) {
    if (LeagueSystem::Instance == nullptr) {
        return 0;
    }
    std::vector<std::pair<int, const Team*>> ratings;
    for (const TeamPtr& other : LeagueSystem::Instance->GetTeams()) {
        ratings.emplace_back(other->GetAverageTeamRating(), other.get());
    }
    std::stable_sort(ratings.begin(), ratings.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    const auto found = std::find_if(ratings.begin(), ratings.end(),
                                    [&team](const auto& entry) { return entry.second == &team; });
    return found == ratings.end() ? 0 : static_cast<int>(found - ratings.begin());
}

void SetupScreen::SetDetails(const TeamPtr& team) {
    if (!team) {
        return;
    }
    _noTeamSelectedObject->hide();
    ToggleButtonStatus(_startGameButton, true);
    _teamDataObject->show();
    _teamLogo->SetPicture(team->GetTeamLogo());
    _teamNameText->setText(QString::fromStdString(team->GetTeamName()));
    _ratingText->SetMarkup(RatingText(team->GetAverageTeamRating()));
    _salaryText->SetMarkup(
        SalaryText(team->GetTotalSalaryAmount(), ConfigManager::Current().SalaryCap));
    _mediaExpectationText->SetMarkup(MediaExpectationText(RatingPlace(*team)));
    SetDraftPicks(*team);
    SetBestPlayers(*team);
}

void SetupScreen::SetDraftPicks(const Team& team) {
    // A team short of picks shows only the picks it holds.
    const auto& picks = team.GetDraftPicks();
    RichLabel* texts[] = {_draftPickOneText, _draftPickTwoText};
    for (size_t i = 0; i < std::size(texts); ++i) {
        if (i >= picks.size() || !picks[i]) {
            texts[i]->SetMarkup({});
            texts[i]->hide();
            continue;
        }
        const auto [round, number] = picks[i]->GetPickData();
        texts[i]->SetMarkup(DraftPickText(round, number));
        texts[i]->show();
    }
}

void SetupScreen::SetBestPlayers(const Team& team) {
    std::vector<std::pair<int, PlayerPtr>> rated;
    for (const PlayerPtr& player : team.GetPlayersFromTeam()) {
        rated.emplace_back(player->CalculateRatingForPosition(), player);
    }
    std::stable_sort(rated.begin(), rated.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    // A roster shorter than the rows leaves the rest empty.
    for (size_t k = 0; k < _bestPlayerRows.size(); ++k) {
        if (k >= rated.size()) {
            _bestPlayerRows[k]->hide();
            continue;
        }
        _bestPlayerRows[k]->SetPlayerDetails(rated[k].second, PlayerItem::Link::None,
                                             PlayerItem::Position::Hidden);
        _bestPlayerRows[k]->show();
    }
}

void SetupScreen::SetButtons() {
    ToggleButtonStatus(_selectTeamButton, ScreenRegistry::All().contains(CanvasKey::TeamOverview));
    ReplaceActions(_selectTeamAction, _selectTeamButton, [] {
        if (Navigation::Instance != nullptr && LeagueSystem::Instance != nullptr) {
            Navigation::Instance->GoToScreen(Presentation::Overlay, CanvasKey::TeamOverview,
                                             LeagueSystem::Instance->GetTeamsSortedByID());
        }
    });
    ReplaceActions(_randomTeamAction, _randomTeamButton, [] {
        if (TeamSelection::Instance != nullptr) {
            TeamSelection::Instance->SelectRandomTeam();
        }
    });
    // The first season's schedule must exist before the game starts and points at the user's
    // first match.
    ReplaceActions(_startGameAction, _startGameButton, [this] {
        // One game per choice: the control stays off until the screen is set up again.
        ToggleButtonStatus(_startGameButton, false);
        if (LeagueSystem::Instance != nullptr) {
            LeagueSystem::Instance->StartNewSeason();
        }
        if (GameManager::Instance != nullptr) {
            GameManager::Instance->StartGame();
        }
    });
}

void SetupScreen::resizeEvent(QResizeEvent* event) {
    ScreenCanvas::resizeEvent(event);
    layout()->setContentsMargins(width() / 30, height() / 30, width() / 30, height() / 30);
}

COURTWISE_REGISTER_SCREEN(CanvasKey::Setup, SetupScreen)

}  // namespace cw::screens
