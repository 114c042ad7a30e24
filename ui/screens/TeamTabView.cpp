/*
 * Ranks the user's roster three ways, by points and by assists in each player's latest season and
 * by rating for position, and shows the leaders beside buttons that open the team's screens. The
 * constructor makes a fixed number of rows and the buttons, which do nothing until SetDetails has
 * run. Each SetDetails ranks the players anew, refills the same rows and hides those left over, so
 * it can be called again whenever the roster changes.
 */
#include "ui/screens/TeamTabView.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "core/GameContext.h"
#include "model/Player.h"
#include "model/PlayerSeason.h"
#include "ui/Navigation.h"
#include "ui/screens/MainMenuTabs.h"
#include "ui/screens/PlayerItem.h"
#include "ui/screens/ScreenLayout.h"
#include "ui/screens/ScreenActions.h"
#include "ui/screens/ScreenCanvas.h"
#include "ui/screens/StatObject.h"

namespace cw::screens {

namespace {

void AddHeading(QVBoxLayout* layout, QWidget* parent, const char* text) {
    auto* heading = new QLabel(QString::fromLatin1(text), parent);
    heading->setProperty("role", "heading");
    layout->addWidget(heading);
}

std::vector<StatObject*> AddStatRows(QVBoxLayout* layout, QWidget* parent, const char* name,
                                     int count) {
    std::vector<StatObject*> rows;
    for (int i = 0; i < count; ++i) {
        auto* row = new StatObject(parent, 1);
        // The name and the index are joined, giving topScoringRow0, topScoringRow1 and so on.
        row->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(i));
        layout->addWidget(row);
        rows.push_back(row);
    }
    return rows;
}

// A player without any season counts as 0, so he stays in the ranking, level with those who
// average nothing.
float LatestAverage(const Player& player, Stat stat) {
    const PlayerSeason* season = player.GetLatestSeason();
    return season != nullptr ? season->GetAverageOfStat(stat) : 0.0f;
}

float LatestPoints(const Player& player) {
    const PlayerSeason* season = player.GetLatestSeason();
    return season != nullptr ? season->GetAveragePoints() : 0.0f;
}

// The players ordered by a score, highest first; equal scores keep roster order.
PlayerList RankedBy(const PlayerList& players, const std::function<float(Player&)>& score) {
    // Each score is worked out once and stored beside its player, so the sort compares plain
    // numbers instead of calling the score function for every comparison.
    std::vector<std::pair<float, PlayerPtr>> scored;
    for (const PlayerPtr& player : players) {
        // Null entries are dropped here, which is why the code that fills the rows can use a
        // ranked player without checking. Scores 12, null, 20, 12 come out as 20, 12, 12, with the
        // two 12s in roster order.
        if (player != nullptr) {
            scored.emplace_back(score(*player), player);
        }
    }
    // The comparison has to be strictly greater: with >= equal scores would break the ordering the
    // sort requires.
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    PlayerList ranked;
    for (auto& [value, player] : scored) {
        ranked.push_back(std::move(player));
    }
    return ranked;
}

// Fills the leader rows in order; rows without a player to show are hidden.
void FillLeaderRows(const std::vector<StatObject*>& rows, const PlayerList& ranked,
                    const std::function<float(const Player&)>& value) {
    for (size_t i = 0; i < rows.size(); ++i) {
        // A roster of two leaves the third row hidden, and an empty roster hides them all.
        if (i >= ranked.size()) {
            rows[i]->hide();
            continue;
        }
        const PlayerPtr& player = ranked[i];
        rows[i]->SetDetails(
            StatObjectWrapper(player->GetFullName(), {value(*player)}, player).PerGameFrom(0));
        // Needed because an earlier, shorter roster may have hidden this row.
        rows[i]->show();
    }
}

}  // namespace

TeamTabView::TeamTabView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("teamTab"));
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);

    QVBoxLayout* leaders = AddCardColumn(columns, this, 4);
    AddHeading(leaders, this, "Top scorers");
    _topScoringRows = AddStatRows(leaders, this, "topScoringRow", kTopScorerRows);
    leaders->addSpacing(8);
    AddHeading(leaders, this, "Top assists");
    _topAssistsRows = AddStatRows(leaders, this, "topAssistsRow", kTopAssisterRows);
    // Takes up the spare height, so the rows stay at the top of the card even when some are
    // hidden.
    leaders->addStretch(1);

    QVBoxLayout* best = AddCardColumn(columns, this, 4);
    AddHeading(best, this, "Top players");
    for (int i = 0; i < kTopPlayerRows; ++i) {
        auto* row = new PlayerItem(this);
        row->setObjectName(QStringLiteral("topPlayerRow%1").arg(i));
        best->addWidget(row);
        _topPlayerRows.push_back(row);
    }
    best->addStretch(1);

    QVBoxLayout* controls = AddCardColumn(columns, this, 2);
    AddHeading(controls, this, "Manage");
    controls->setSpacing(12);
    _teamManagementButton = AddPageButton(controls, this, "teamManagementButton", "Roster");
    _rotationButton = AddPageButton(controls, this, "rotationButton", "Rotation");
    _teamTacticsButton = AddPageButton(controls, this, "teamTacticsButton", "Tactics");
    controls->addStretch(1);
}

// The three lists are ranked independently, so one player can appear in all of them.
void TeamTabView::SetDetails(const PlayerList& players) {
    SetTopScorers(_topScoringRows, players);
    SetTopAssisters(_topAssistsRows, players);
    SetTopPlayers(_topPlayerRows, players);
    SetButtons();
}

// Ranking and display use the same figure, so the numbers shown run from highest to lowest. A
// change to one lambda has to be made in the other.
void TeamTabView::SetTopScorers(const std::vector<StatObject*>& rows, const PlayerList& players) {
    FillLeaderRows(rows, RankedBy(players, [](Player& p) { return LatestPoints(p); }),
                   [](const Player& p) { return LatestPoints(p); });
}

void TeamTabView::SetTopAssisters(const std::vector<StatObject*>& rows, const PlayerList& players) {
    // One lambda serves both calls: taking a const player, it also fits the ranking, which passes
    // a non-const one.
    const auto assists = [](const Player& p) { return LatestAverage(p, Stat::Assists); };
    FillLeaderRows(rows, RankedBy(players, assists), assists);
}

void TeamTabView::SetTopPlayers(const std::vector<PlayerItem*>& rows, const PlayerList& players) {
    // The rating only decides the order here; the rows are given the player, not the score.
    const PlayerList ranked = RankedBy(
        players, [](Player& p) { return static_cast<float>(p.CalculateRatingForPosition()); });
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i >= ranked.size()) {
            rows[i]->hide();
            continue;
        }
        rows[i]->SetPlayerDetails(ranked[i], PlayerItem::Link::ToPlayerScreen,
                                  PlayerItem::Position::Hidden);
        rows[i]->show();
    }
}

void TeamTabView::SetButtons() {
    // Builds the click handler for one screen. The key is captured by value because the handler
    // outlives this call, in which the key is only a parameter.
    const auto open = [this](CanvasKey key) {
        return [this, key] {
            // The context and the user's team are looked up at the click, not when the handler is
            // made, so the screen opens for the team he has at that moment.
            GameContext& context = ContextOf(this);
            context.Navigator().GoToScreen(Presentation::Overlay, key, context.UserTeam());
        };
    };
    // This runs on every SetDetails, so each button has its own stored connection through which
    // its previous handler is replaced. Plain connects would pile up, and one click would then
    // open the screen several times.
    ReplaceActions(_teamManagementAction, _teamManagementButton, open(CanvasKey::Team));
    ReplaceActions(_rotationAction, _rotationButton, open(CanvasKey::Rotation));
    ReplaceActions(_teamTacticsAction, _teamTacticsButton, open(CanvasKey::Tactics));
}

COURTWISE_REGISTER_MAIN_MENU_TAB(MainMenuTab::Team, TeamTabView)

}  // namespace cw::screens
