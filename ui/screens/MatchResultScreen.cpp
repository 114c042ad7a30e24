/*
 * Builds the result page of one match and fills it with the final score, a box score per side and
 * each team's totals. The constructor lays out the fixed widgets once; SetDetails then fills them
 * straight away or, while the transition is held, parks the match until the doors open. Fill looks
 * up both teams by ID, writes the header and hands each team it finds to SetPlayerBoxScores. There
 * the players are picked and sorted, each record becomes a BoxLine, and the running sum ends in
 * the totals row. Player rows are kept per side and reused from match to match.
 */
#include "ui/screens/MatchResultScreen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <fmt/format.h>
#include <tuple>
#include <utility>

#include "core/GameContext.h"
#include "model/Player.h"
#include "model/PlayerSeason.h"
#include "model/Team.h"
#include "season/LeagueSystem.h"
#include "season/Match.h"
#include "ui/Navigation.h"
#include "ui/TransitionAnimation.h"
#include "ui/screens/Elide.h"
#include "ui/screens/PictureBox.h"
#include "ui/screens/ScreenActions.h"
#include "ui/screens/ScreenLayout.h"
#include "ui/screens/ScreenTransition.h"
#include "ui/screens/StatObject.h"

namespace cw::screens {

namespace {

// Rows are made from the template on demand, never more than this in one go.
constexpr size_t kMostRowsMadeAtOnce = 999;

// The player's record of this match when it is his latest one.
const PlayerMatchStats* LastRecordFor(const Player& player, int matchID) {
    const PlayerSeason* season = player.GetLatestSeason();
    // A player without a season, or with no matches in his latest one, gives null. The empty check
    // has to come first, because back() on an empty list is undefined.
    if (season == nullptr || season->GetMatchStats().empty()) {
        return nullptr;
    }
    // Just the newest record is compared, so an older match gives null even for a player who took
    // part in it. The callers here read the record at once and do not keep the pointer.
    const PlayerMatchStats& last = season->GetMatchStats().back();
    return last.GetMatchID() == matchID ? &last : nullptr;
}

// One line of a box score: the four counts first, then the shooting and the defence.
struct BoxLine {
    // Every count starts at zero, so a fresh line can serve as the running sum for the totals.
    int minutes = 0;
    int points = 0;
    int assists = 0;
    int rebounds = 0;
    int fieldGoalsMade = 0;
    int fieldGoalsAttempted = 0;
    int threesMade = 0;
    int threesAttempted = 0;
    int freeThrowsMade = 0;
    int freeThrowsAttempted = 0;
    int steals = 0;
    int blocks = 0;
    int turnovers = 0;
    int fouls = 0;

    static BoxLine Of(const PlayerMatchStats& record) {
        BoxLine line;
        line.minutes = record.GetTotal(Stat::Minutes);
        line.points = record.GetPoints();
        line.assists = record.GetTotal(Stat::Assists);
        line.rebounds = record.GetTotal(Stat::Rebounds);
        line.threesMade = record.GetTotal(Stat::ThreePointersMade);
        line.threesAttempted = record.GetTotal(Stat::ThreePointersAttempted);
        // The record counts two-pointers and threes apart, while field goals cover both, so the
        // threes are added and have to be read first. With 4 of 9 twos and 2 of 5 threes the line
        // shows 6-14 under FG and 2-5 under 3P.
        line.fieldGoalsMade = record.GetTotal(Stat::TwoPointersMade) + line.threesMade;
        line.fieldGoalsAttempted =
            record.GetTotal(Stat::TwoPointersAttempted) + line.threesAttempted;
        line.freeThrowsMade = record.GetTotal(Stat::FreeThrowsMade);
        line.freeThrowsAttempted = record.GetTotal(Stat::FreeThrowsAttempted);
        line.steals = record.GetTotal(Stat::Steals);
        line.blocks = record.GetTotal(Stat::Blocks);
        line.turnovers = record.GetTotal(Stat::Turnovers);
        line.fouls = record.GetTotal(Stat::PersonalFouls);
        return line;
    }

    // Made and attempted shots are summed separately, so 5-11 and 3-8 add up to 8-19. A count
    // added to the struct needs a line here as well, or its total stays at zero.
    void Add(const BoxLine& other) {
        minutes += other.minutes;
        points += other.points;
        assists += other.assists;
        rebounds += other.rebounds;
        fieldGoalsMade += other.fieldGoalsMade;
        fieldGoalsAttempted += other.fieldGoalsAttempted;
        threesMade += other.threesMade;
        threesAttempted += other.threesAttempted;
        freeThrowsMade += other.freeThrowsMade;
        freeThrowsAttempted += other.freeThrowsAttempted;
        steals += other.steals;
        blocks += other.blocks;
        turnovers += other.turnovers;
        fouls += other.fouls;
    }

    // The row's numbers; the shooting columns are written over as made of attempted.
    std::vector<float> Values() const {
        // The order is fixed by two other places: the captions in the constructor and the column
        // constants, which expect field goals, threes and free throws at index 4, 5 and 6. The
        // list must also stay kBoxScoreValues long. Attempts are left out because they have no
        // column of their own.
        return {static_cast<float>(minutes),        static_cast<float>(points),
                static_cast<float>(assists),        static_cast<float>(rebounds),
                static_cast<float>(fieldGoalsMade), static_cast<float>(threesMade),
                static_cast<float>(freeThrowsMade), static_cast<float>(steals),
                static_cast<float>(blocks),         static_cast<float>(turnovers),
                static_cast<float>(fouls)};
    }

    void Show(StatObject& row, const std::string& title, const PlayerPtr& player) const {
        // SetDetails comes first because it is given the plain made counts; the three texts below
        // then replace them, for example 6 by "6-14". In the other order the attempts would be
        // lost.
        row.SetDetails(StatObjectWrapper(title, Values(), player));
        row.NumberTexts()[MatchResultScreen::kFieldGoalsColumn]->setText(
            QStringLiteral("%1-%2").arg(fieldGoalsMade).arg(fieldGoalsAttempted));
        row.NumberTexts()[MatchResultScreen::kThreesColumn]->setText(
            QStringLiteral("%1-%2").arg(threesMade).arg(threesAttempted));
        row.NumberTexts()[MatchResultScreen::kFreeThrowsColumn]->setText(
            QStringLiteral("%1-%2").arg(freeThrowsMade).arg(freeThrowsAttempted));
    }
};

constexpr const char* kTotalsTitle = "Team totals";

// "12-18" needs more room than a count: the shooting columns get half as much again.
void WidenShootingColumns(QWidget* row) {
    // The cast is unchecked, so this may be called just for rows whose layout is a QHBoxLayout.
    auto* layout = static_cast<QHBoxLayout*>(row->layout());
    for (const int column :
         {MatchResultScreen::kFieldGoalsColumn, MatchResultScreen::kThreesColumn,
          MatchResultScreen::kFreeThrowsColumn}) {
        // Item 0 of the layout is the title, so number column 4 is item 5. The captions, the
        // player rows and the totals all have to pass through here, or their columns would no
        // longer line up.
        layout->setStretch(column + 1, 3);
    }
}

QLabel* MakeLabel(QWidget* parent, const char* name, const char* role) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // The role is a dynamic property that a style sheet can select on. It is set before the label
    // is first shown, since Qt does not restyle a widget by itself when such a property changes
    // later.
    label->setProperty("role", role);
    return label;
}

}  // namespace

MatchResultScreen::MatchResultScreen(QWidget* parent)
    : ScreenCanvas(CanvasKey::MatchResult, parent),
      _backToMenuButton(new QPushButton(QStringLiteral("Back to menu"), this)) {
    setObjectName(QStringLiteral("matchResultScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(8);

    // Both sides must exist before the header and the boxes are laid out, because those place the
    // labels made here.
    _home = MakeSide("home");
    _away = MakeSide("away");
    auto* header = new QHBoxLayout();
    header->addStretch(1);
    header->addWidget(_home.logo);
    header->addWidget(_home.name, 4);
    header->addWidget(_home.score);
    auto* dash = new QLabel(QStringLiteral("-"), this);
    dash->setProperty("role", "display");
    header->addWidget(dash);
    header->addWidget(_away.score);
    header->addWidget(_away.name, 4);
    header->addWidget(_away.logo);
    header->addStretch(1);
    // The names face the score: home is pushed right, away left. With equal stretch on both sides
    // the dash stays near the middle.
    _home.name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    _away.name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addLayout(header);

    // One box above the other: with the free throws, turnovers and fouls a box needs the width.
    auto* boxes = new QVBoxLayout();
    boxes->setSpacing(12);
    // Builds one side's card from top to bottom: heading, captions, scrolling player rows, totals.
    // It returns the widgets that later fills need, and derives the totals' object name from the
    // root's, as in "homeBoxRootTotals".
    auto addBox = [&](const char* rootName, Side& side) {
        auto* card = new QFrame(this);
        card->setProperty("role", "card");
        auto* cardLayout = new QVBoxLayout(card);
        cardLayout->setSpacing(2);
        cardLayout->addWidget(side.smallName);
        QWidget* captions = CreateStatCaptionRow(
            card, QStringLiteral("Player"),
            {QStringLiteral("MIN"), QStringLiteral("PTS"), QStringLiteral("AST"),
             QStringLiteral("REB"), QStringLiteral("FG"), QStringLiteral("3P"),
             QStringLiteral("FT"), QStringLiteral("STL"), QStringLiteral("BLK"),
             QStringLiteral("TOV"), QStringLiteral("PF")});
        WidenShootingColumns(captions);
        cardLayout->addWidget(captions);
        // Made without a parent because setWidget below hands it to the scroll area, which then
        // owns it.
        auto* root = new QWidget();
        root->setObjectName(QString::fromLatin1(rootName));
        root->setProperty("role", "box");
        auto* rows = new QVBoxLayout(root);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(2);
        // The stretch keeps a short list at the top of the box. It must stay the last item, as
        // SetPlayerBoxScores inserts new rows just before it.
        rows->addStretch(1);
        auto* scroll = new QScrollArea(card);
        scroll->setWidget(root);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        cardLayout->addWidget(scroll, 1);
        // The totals stay in sight under the scrolling players, in the rows' type size.
        auto* totalsBox = new QWidget(card);
        totalsBox->setProperty("role", "box");
        auto* totalsLayout = new QVBoxLayout(totalsBox);
        totalsLayout->setContentsMargins(0, 0, 0, 0);
        auto* totals = new StatObject(totalsBox, kBoxScoreValues);
        totalsLayout->addWidget(totals);
        WidenShootingColumns(totals);
        totals->setObjectName(QStringLiteral("%1Totals").arg(QLatin1String(rootName)));
        cardLayout->addWidget(totalsBox);
        boxes->addWidget(card, 1);
        return std::tuple{root, totals, scroll};
    };
    std::tie(_homeBoxRoot, _homeTotals, _homeScroll) = addBox("homeBoxRoot", _home);
    std::tie(_awayBoxRoot, _awayTotals, _awayScroll) = addBox("awayBoxRoot", _away);
    layout->addLayout(boxes, 1);

    _backToMenuButton->setObjectName(QStringLiteral("backToMenuButton"));
    auto* footer = new QHBoxLayout();
    footer->addStretch(1);
    footer->addWidget(_backToMenuButton, 1);
    footer->addStretch(1);
    layout->addLayout(footer);
}

MatchResultScreen::Side MatchResultScreen::MakeSide(const char* prefix) {
    const std::string p(prefix);
    Side side;
    side.logo = new PictureBox(this, 3.0);
    side.logo->setObjectName(QString::fromStdString(p + "TeamLogo"));
    // The joined string is a temporary that lives until the call returns, which is long enough
    // because MakeLabel copies the name into a QString.
    side.score = MakeLabel(this, (p + "TeamScore").c_str(), "display");
    side.name = MakeLabel(this, (p + "TeamName").c_str(), "title");
    side.smallName = MakeLabel(this, (p + "TeamSmall").c_str(), "heading");
    // The header's names keep their width while the window has room for it; the box's
    // heading takes the card's width.
    ElideWhenCut(side.name);
    side.smallName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ElideWhenCut(side.smallName);
    return side;
}

void MatchResultScreen::resizeEvent(QResizeEvent* event) {
    ScreenCanvas::resizeEvent(event);
    ApplyScreenMargins(this);
}

void MatchResultScreen::ShowSide(const Side& side, const TeamPtr& team, int score) {
    side.score->setText(QString::number(score));
    if (team == nullptr) {
        return;
    }
    side.logo->SetPicture(team->GetTeamLogo());
    const QString name = QString::fromStdString(team->GetTeamName());
    side.name->setText(name);
    side.smallName->setText(name);
}

void MatchResultScreen::SetDetails(const MatchPtr& match) {
    if (match == nullptr) {
        return;
    }
    TransitionAnimation& transition = Context().Transition();
    if (transition.IsHeld()) {
        // The doors are part of the scene, which exists only after the screen is attached.
        if (!_heldOpening.Active()) {
            // SetDetails may run many times under the same held doors, so it subscribes just once
            // while the subscription is active.
            _heldOpening = transition.OnHeldOpening.Subscribe([this] { FillPending(); });
        }
        // Each call overwrites the one before: given the matches of weeks 3, 4 and 5, the screen
        // is filled with week 5 alone.
        _pending = match;
        return;
    }
    // A match left over from a held run is dropped here; otherwise a later held opening would fill
    // it in over this newer one.
    _pending = nullptr;
    Fill(match);
}

void MatchResultScreen::FillPending() {
    // The exchange empties _pending before Fill runs, so another opening without a new match does
    // nothing.
    if (MatchPtr match = std::exchange(_pending, nullptr)) {
        Fill(match);
    }
}

void MatchResultScreen::Fill(const MatchPtr& match) {
    const LeagueSystem& league = Context().League();
    const TeamPtr home = league.GetTeam(match->GetHomeTeamID());
    const TeamPtr away = league.GetTeam(match->GetAwayTeamID());
    const auto [homePoints, awayPoints] = match->GetScore();
    ShowSide(_home, home, homePoints);
    ShowSide(_away, away, awayPoints);
    // A team the league cannot find has no roster to read, so its box is skipped while the other
    // side is still filled.
    if (home != nullptr) {
        SetPlayerBoxScores(*match, *home, _homeBoxRoot);
    }
    if (away != nullptr) {
        SetPlayerBoxScores(*match, *away, _awayBoxRoot);
    }
    // Fill runs for match after match on the same button, so the stored connection is passed along
    // to be replaced. A plain connect would add a handler per fill, and one click would then start
    // several transitions.
    ReplaceActions(_backToMenuAction, _backToMenuButton, [this] {
        GameContext& context = Context();
        // The inner callback captures the context and not the screen, and it reads the user's team
        // when it runs, not when the button was wired.
        PlayScreenTransition(context, [&context] {
            context.Navigator().GoToScreen(Presentation::Replace, CanvasKey::MainMenu,
                                           context.UserTeam());
        });
    });
}

PlayerList MatchResultScreen::PlayersInMatch(const Match& match, const Team& team) {
    std::vector<std::pair<int, PlayerPtr>> played;
    for (const PlayerPtr& player : team.GetPlayersFromTeam()) {
        // Having a record for the match is the whole test, so a player recorded with zero minutes
        // is still listed.
        if (const PlayerMatchStats* record = LastRecordFor(*player, match.GetMatchID())) {
            played.emplace_back(record->GetTotal(Stat::Minutes), player);
        }
    }
    // The sort is stable, so players with equal minutes keep their roster order: A 20, B 34, C 34
    // becomes B, C, A.
    std::stable_sort(played.begin(), played.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    PlayerList players;
    for (auto& [minutes, player] : played) {
        players.push_back(std::move(player));
    }
    return players;
}

std::vector<StatObject*>& MatchResultScreen::RowsOf(QWidget* boxRoot) {
    // Any root other than the home one selects the away rows, so callers must pass one of the two
    // box roots.
    return boxRoot == _homeBoxRoot ? _homeRows : _awayRows;
}

const std::vector<StatObject*>& MatchResultScreen::BoxRows(QWidget* boxRoot) const {
    return boxRoot == _homeBoxRoot ? _homeRows : _awayRows;
}

void MatchResultScreen::SetPlayerBoxScores(const Match& match, const Team& team, QWidget* boxRoot) {
    const PlayerList players = PlayersInMatch(match, team);
    std::vector<StatObject*>& rows = RowsOf(boxRoot);
    auto* layout = static_cast<QVBoxLayout*>(boxRoot->layout());
    // Rows are added to those already there: with 10 rows and 12 players, two are made. When there
    // are enough rows the loop below does not run.
    const size_t wanted = std::min(players.size(), rows.size() + kMostRowsMadeAtOnce);
    while (rows.size() < wanted) {
        auto* row = new StatObject(boxRoot, kBoxScoreValues);
        WidenShootingColumns(row);
        row->setObjectName(QStringLiteral("%1Row%2").arg(boxRoot->objectName()).arg(rows.size()));
        // The last item is the stretch, so inserting at count() - 1 puts the new row under the
        // earlier rows and above the stretch.
        layout->insertWidget(layout->count() - 1, row);
        rows.push_back(row);
    }
    BoxLine totals;
    // The loop covers all rows, not just the players, so that leftovers of a longer list
    // disappear: with 13 rows and 10 players, rows 10 to 12 are hidden and kept for later.
    for (size_t k = 0; k < rows.size(); ++k) {
        if (k >= players.size()) {
            rows[k]->hide();
            continue;
        }
        const PlayerPtr& player = players[k];
        // The record can be dereferenced unchecked because PlayersInMatch kept just the players
        // for whom the same lookup, with the same match ID, was not null.
        const BoxLine line = BoxLine::Of(*LastRecordFor(*player, match.GetMatchID()));
        totals.Add(line);
        // A player hurt in this match (or still out) is marked with the matches he misses.
        std::string title = player->GetFullName() + " <color=#FF9900>" + player->GetPosition();
        if (player->IsInjured()) {
            title += fmt::format(" <color=#FF5050>out {0}", player->GetInjuredMatches());
        }
        line.Show(*rows[k], title, player);
        rows[k]->show();
    }
    // The totals row is written even when nobody has a record, and then shows zeros. It belongs to
    // no player, hence the null.
    totals.Show(*TotalsRow(boxRoot), kTotalsTitle, nullptr);
    // Every match's box score opens at its first player, however far the last one was scrolled.
    BoxScroll(boxRoot)->verticalScrollBar()->setValue(0);
}

COURTWISE_REGISTER_SCREEN(CanvasKey::MatchResult, MatchResultScreen)

}  // namespace cw::screens
