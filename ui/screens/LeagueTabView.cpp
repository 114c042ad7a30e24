/*
 * Shows the state of the league in one tab: a window of standings around the user's team, lists of
 * leading players, a story bar and navigation buttons. The constructor lays out a fixed set of
 * widgets once, without league data. SetDetails then takes the teams in standings order and pushes
 * them, with freshly computed leaders, into those widgets, hiding rows that have nothing to show.
 * It can be called again whenever the league changes, and rewires the buttons each time.
 */
#include "ui/screens/LeagueTabView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <span>

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "model/Player.h"
#include "model/PlayerSeason.h"
#include "model/Team.h"
#include "season/LeagueSystem.h"
#include "ui/Navigation.h"
#include "ui/screens/MainMenuTabs.h"
#include "ui/screens/ScreenActions.h"
#include "ui/screens/ScreenCanvas.h"
#include "ui/screens/StandingsRow.h"
#include "ui/screens/StatObject.h"
#include "ui/screens/StoryBar.h"

namespace cw::screens {

namespace {

// The preview centres the user's team, two places either side, except at the ends of a league
// of thirty.
constexpr int kPlacesAbove = 2;
// With thirty teams, counted from 0, place 27 is still centred: its rows are 25 to 29, the last
// five. Places 28 and 29 get the same rows.
constexpr int kLastCentredPlace = 27;

QLabel* AddHeading(QVBoxLayout* layout, QWidget* parent, const QString& text) {
    auto* heading = new QLabel(text, parent);
    heading->setProperty("role", "heading");
    layout->addWidget(heading);
    return heading;
}

std::vector<StatObject*> AddStatRows(QVBoxLayout* layout, QWidget* parent, const char* name,
                                     int rows, int values) {
    // Object names end in an index from 0, as in topScorerRow0. The widget tree owns the rows; the
    // returned pointers are only for filling them later.
    std::vector<StatObject*> made;
    for (int i = 0; i < rows; ++i) {
        auto* row = new StatObject(parent, values);
        row->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(i));
        layout->addWidget(row);
        made.push_back(row);
    }
    return made;
}

enum class Density { Normal, Compact };

// A part of the tab, in a card of its own.
QVBoxLayout* AddColumn(QHBoxLayout* columns, QWidget* parent, int stretch,
                       Density density = Density::Normal) {
    auto* card = new QFrame(parent);
    card->setProperty("role", "card");
    if (density == Density::Compact) {
        card->setProperty("density", "compact");
    }
    // The layout is installed on the card, so widgets added to it move under the card, whatever
    // parent they were created with.
    auto* layout = new QVBoxLayout(card);
    layout->setSpacing(4);
    columns->addWidget(card, stretch);
    return layout;
}

}  // namespace

LeagueTabView::LeagueTabView(QWidget* parent)
    : QWidget(parent),
      _standingsButton(new QPushButton(QStringLiteral("Standings"), this)),
      _playoffsButton(new QPushButton(QStringLiteral("Playoffs"), this)),
      _statsCenterButton(new QPushButton(QStringLiteral("Stats center"), this)),
      _historyButton(new QPushButton(QStringLiteral("History"), this)) {
    setObjectName(QStringLiteral("leagueTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout();
    auto* bottom = new QHBoxLayout();
    layout->addLayout(top, 3);
    layout->addLayout(bottom, 2);

    QVBoxLayout* standings = AddColumn(top, this, 11);
    AddHeading(standings, this, QStringLiteral("Standings"));
    standings->addWidget(CreateStandingsHeader(this));
    // SetLeaguePreview indexes these rows up to kPreviewRows - 1 without a bounds check, so that
    // many must be made here.
    for (int i = 0; i < kPreviewRows; ++i) {
        auto* row = new TeamItem(this);
        row->setObjectName(QStringLiteral("leaguePreviewRow%1").arg(i));
        standings->addWidget(row);
        _leaguePreviewRows.push_back(row);
    }
    standings->addStretch(1);
    auto* buttons = new QHBoxLayout();
    _standingsButton->setObjectName(QStringLiteral("standingsButton"));
    _playoffsButton->setObjectName(QStringLiteral("playoffsButton"));
    _statsCenterButton->setObjectName(QStringLiteral("statsCenterButton"));
    _statsCenterButton->setProperty("role", "secondary");
    buttons->addWidget(_standingsButton);
    buttons->addWidget(_playoffsButton);
    _historyButton->setObjectName(QStringLiteral("historyButton"));
    _historyButton->setProperty("role", "secondary");
    buttons->addWidget(_statsCenterButton);
    buttons->addWidget(_historyButton);
    standings->addLayout(buttons);

    // The leader lists name a player and his team on one line, in the smaller type.
    QVBoxLayout* race = AddColumn(top, this, 9, Density::Compact);
    QWidget* raceCaption =
        CreateStatCaptionRow(this, QStringLiteral("MVP race"),
                             {QStringLiteral("PPG"), QStringLiteral("APG"), QStringLiteral("RPG")});
    if (auto* raceTitle = raceCaption->findChild<QLabel*>()) {
        raceTitle->setProperty("role", "heading");
    }
    race->addWidget(raceCaption);
    _mvpRaceRows = AddStatRows(race, this, "mvpRaceRow", kLeaderRows, 3);
    // The story bar's news feed fills the room the three race rows leave.
    _storyBar = new StoryBar(this, this);
    race->addSpacing(8);
    race->addWidget(_storyBar->FeedPanel(), 1);

    QVBoxLayout* scoring = AddColumn(bottom, this, 1, Density::Compact);
    AddHeading(scoring, this, QStringLiteral("Top scorers"));
    _topScorersRows = AddStatRows(scoring, this, "topScorerRow", kLeaderRows, 1);
    scoring->addStretch(1);
    QVBoxLayout* assists = AddColumn(bottom, this, 1, Density::Compact);
    AddHeading(assists, this, QStringLiteral("Top assisters"));
    _topAssistersRows = AddStatRows(assists, this, "topAssisterRow", kLeaderRows, 1);
    assists->addStretch(1);
    QVBoxLayout* rebounds = AddColumn(bottom, this, 1, Density::Compact);
    AddHeading(rebounds, this, QStringLiteral("Top rebounders"));
    _topReboundersRows = AddStatRows(rebounds, this, "topRebounderRow", kLeaderRows, 1);
    rebounds->addStretch(1);

    // The bar sits below both rows without stretch, so they take the spare height; its feed panel
    // is already in the race card.
    layout->addWidget(_storyBar);
}

int LeagueTabView::PreviewStart(int place, int teamCount) {
    // In a league of thirty, place 1 gives 0, place 10 gives 8 (rows 8 to 12) and place 29 gives
    // 25. With twenty teams, place 19 first gives 17, and the clamp brings it back to 15. With
    // fewer than five teams the inner max keeps the upper bound at 0, since std::clamp needs it to
    // be no less than the lower one.
    int start = place - kPlacesAbove;
    if (place <= kPlacesAbove) {
        start = 0;
    } else if (place > kLastCentredPlace) {
        start = teamCount - kPreviewRows;
    }
    // The bounds above assume thirty teams; in any other league the five rows still stay
    // within it.
    return std::clamp(start, 0, std::max(0, teamCount - kPreviewRows));
}

void LeagueTabView::SetDetails(const TeamList& teams) {
    LeagueLeadersModel leaders(ContextOf(this));
    // The model is new on each fill, so it is refreshed before its lists are read.
    leaders.Refresh();
    SetLeaders(_topScorersRows, leaders.TopScorers());
    SetLeaders(_topAssistersRows, leaders.TopAssisters());
    SetLeaders(_topReboundersRows, leaders.TopRebounders());
    SetLeaders(_mvpRaceRows, leaders.MVPRace());
    SetLeaguePreview(teams);
    SetButtons(teams);
    _storyBar->Refresh();
}

void LeagueTabView::SetLeaders(const std::vector<StatObject*>& rows,
                               const std::vector<LeagueLeadersModel::Row>& leaders) {
    // The number of rows is fixed, the number of leaders is not: rows without a leader are hidden,
    // and leaders beyond the rows are left out. The show call brings back a row that an earlier
    // fill hid.
    for (size_t k = 0; k < rows.size(); ++k) {
        if (k >= leaders.size()) {
            rows[k]->hide();
            continue;
        }
        const LeagueLeadersModel::Row& leader = leaders[k];
        rows[k]->SetDetails(
            StatObjectWrapper(leader.title, leader.values, leader.player).PerGameFrom(0));
        rows[k]->show();
    }
}

void LeagueTabView::SetLeaguePreview(const TeamList& teams) {
    const int userTeamID = ContextOf(this).Game().GetTeamID();
    const auto user = std::find_if(teams.begin(), teams.end(), [userTeamID](const TeamPtr& team) {
        return team && team->GetTeamID() == userTeamID;
    });
    // If the user's team is not in the list it counts as place 0, and the preview shows the top of
    // the table.
    const int place = user == teams.end() ? 0 : static_cast<int>(user - teams.begin());
    const int start = PreviewStart(place, static_cast<int>(teams.size()));
    // Taken from the whole list, because the leader can be outside the five rows shown.
    const TeamSeason leader = TeamItem::LeaderRecord(teams);
    for (int k = 0; k < kPreviewRows; ++k) {
        TeamItem* row = _leaguePreviewRows[static_cast<size_t>(k)];
        const int shownPlace = start + k;
        // Reached only with fewer than five teams: with three, start is 0 and the last two rows
        // are hidden.
        if (shownPlace >= static_cast<int>(teams.size())) {
            row->hide();
            continue;
        }
        row->SetTeamDetails(shownPlace + 1, teams[static_cast<size_t>(shownPlace)], leader);
        row->show();
    }
}

void LeagueTabView::SetButtons(const TeamList& teams) {
    GameContext& context = ContextOf(this);
    // The list is captured by value because the click comes after the parameter's reference has
    // ended; the context is captured by reference and must outlive the button. The connection is
    // kept in a member since this runs on every fill: a plain connect would add a handler each
    // time, and one click would then open the screen repeatedly.
    ReplaceActions(_standingsAction, _standingsButton, [&context, teams] {
        context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Standings, teams);
    });
    // The stage is read only here, so a change of stage reaches the button with the next fill.
    ToggleButtonStatus(_playoffsButton, context.Stage() != SeasonStage::RegularSeason);
    ReplaceActions(_playoffsAction, _playoffsButton, [&context] {
        context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Playoffs);
    });
    // The statistics centre is the player search; it stays disabled in a build without it.
    const bool hasSearch = ScreenRegistry::All().contains(CanvasKey::PlayerSearch);
    ToggleButtonStatus(_statsCenterButton, hasSearch);
    ReplaceActions(_statsCenterAction, _statsCenterButton, [&context] {
        context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::PlayerSearch);
    });
    ReplaceActions(_historyAction, _historyButton, [&context] {
        context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::History);
    });
}

// MainMenuScreen finds its pages through a registry and does not name this class, so the tab
// appears in the menu only through this registration.
COURTWISE_REGISTER_MAIN_MENU_TAB(MainMenuTab::League, LeagueTabView)

}  // namespace cw::screens
