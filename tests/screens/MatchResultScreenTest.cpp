/*
 * Plays a match of the user's team through the main menu and compares the result screen with the
 * records the league and its players hold. SetUp simulates the week and keeps the match in played.
 * OnCourt then works out from the players' latest records which rows a box score must show and in
 * which order, and ExpectRows checks the visible rows against that list. A test that changes a
 * player afterwards calls SetDetails before it compares again, so that the rows are filled from
 * the changed data. The derived fixture runs the same steps under other rules by overriding Rules.
 */
#include <QScrollBar>
#include <algorithm>

#include "TeamScreensFixture.h"
#include "season/Match.h"
#include "ui/screens/MatchResultScreen.h"
#include "ui/screens/PictureBox.h"
#include "ui/screens/PlayerScreen.h"
#include "ui/screens/StatObject.h"

namespace cw::testing {
namespace {

class MatchResultScreenTest : public TeamScreensFixture {
protected:
    // The rules the user's match is played under.
    virtual RuleSetKind Rules() const { return RuleSetKind::Classic; }

    // Rules is called here and not in a constructor, where a derived fixture's override would not
    // be reached yet. A fatal failure raised directly in this body keeps googletest from running
    // the test, so the tests use played without checking it.
    void SetUp() override {
        TeamScreensFixture::SetUp();
        // The rules are set before the season is advanced, so the matches played from here on, the
        // user's included, come under them.
        window->Game().Context().UseRules(Rules());
        ASSERT_TRUE(AdvanceUntil([this] { return League().HasNextGame(0); }, 12));
        // Read before the simulation, which may move the current week on. The matches about to be
        // played are filed under the following number: with a current week of 3, the loop below
        // looks through week 4.
        const int week = Game().GetCurrentWeek() + 1;
        SelectTab(screens::MainMenuTab::Play);
        Click("simulateButton");
        StepUntilIdle();
        ASSERT_TRUE(IsTop(CanvasKey::MatchResult));
        // The week holds other teams' matches too, so the user's one is picked out by team.
        for (const MatchPtr& match : League().GetMatchesFromWeek(week)) {
            if (match->IsMyTeamMatch(kUserTeamID)) {
                played = match;
            }
        }
        ASSERT_NE(played, nullptr);
        // The match must count as played, or its score and the players' records would have nothing
        // to compare with the screen.
        ASSERT_TRUE(played->GetMatchStatus());
    }

    screens::MatchResultScreen* Result() const {
        return ScreenAs<screens::MatchResultScreen>(CanvasKey::MatchResult);
    }

    // The team's players with a record of the match, most minutes first.
    PlayerList OnCourt(const Team& team) const {
        // This local list hides the fixture's member of the same name, which is why the match
        // below is reached through this->played.
        std::vector<std::pair<int, PlayerPtr>> played;
        for (const PlayerPtr& player : team.GetPlayersFromTeam()) {
            const auto& records = player->GetLatestSeason()->GetMatchStats();
            // Only a player's last record is looked at. Someone who has since been given a record
            // of another match is left out, even if he played in this one. The empty check must
            // come first, because back() on an empty list is undefined.
            if (!records.empty() && records.back().GetMatchID() == this->played->GetMatchID()) {
                played.emplace_back(records.back().GetTotal(Stat::Minutes), player);
            }
        }
        // The sort is stable, so players with equal minutes keep the team's order: minutes of 30,
        // 12 and 30 give the first, third and second player. The rows are compared by position, so
        // the screen has to settle ties the same way.
        std::stable_sort(played.begin(), played.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        PlayerList players;
        for (const auto& entry : played) {
            players.push_back(entry.second);
        }
        return players;
    }

    // Checks one box score row by row against OnCourt. An ASSERT in here ends only this helper;
    // the calling test carries on with its next statement.
    void ExpectRows(QWidget* root, const Team& team) const {
        const PlayerList players = OnCourt(team);
        ASSERT_FALSE(players.empty());
        const auto& rows = Result()->BoxRows(root);
        // The screen may hold more rows than there are players. The surplus has to be hidden: with
        // 12 rows and 9 players, rows 0 to 8 are visible and rows 9 to 11 are not.
        ASSERT_GE(rows.size(), players.size());
        for (size_t k = 0; k < rows.size(); ++k) {
            ASSERT_EQ(rows[k]->isVisible(), k < players.size()) << k;
            if (k >= players.size()) {
                continue;
            }
            const PlayerPtr& player = players[k];
            const PlayerMatchStats& record = player->GetLatestSeason()->GetMatchStats().back();
            // The mark is added only for an injured player and carries the number of matches he
            // still misses, so 4 matches end the title in "out 4".
            const std::string injury =
                player->IsInjured()
                    ? " <color=#FF5050>out " + std::to_string(player->GetInjuredMatches())
                    : std::string();
            EXPECT_EQ(rows[k]->TitleText()->Markup(),
                      player->GetFullName() + " <color=#FF9900>" + player->GetPosition() + injury);
            const int threesMade = record.GetTotal(Stat::ThreePointersMade);
            const int threesTried = record.GetTotal(Stat::ThreePointersAttempted);
            // The values stand in column order, from minutes to personal fouls. Field goals count
            // twos and threes together: 5 of 9 twos and 2 of 6 threes give "7-15" for field goals
            // and "2-6" for threes.
            const QStringList values = {
                QString::number(record.GetTotal(Stat::Minutes)),
                QString::number(record.GetPoints()),
                QString::number(record.GetTotal(Stat::Assists)),
                QString::number(record.GetTotal(Stat::Rebounds)),
                QStringLiteral("%1-%2")
                    .arg(record.GetTotal(Stat::TwoPointersMade) + threesMade)
                    .arg(record.GetTotal(Stat::TwoPointersAttempted) + threesTried),
                QStringLiteral("%1-%2").arg(threesMade).arg(threesTried),
                QStringLiteral("%1-%2")
                    .arg(record.GetTotal(Stat::FreeThrowsMade))
                    .arg(record.GetTotal(Stat::FreeThrowsAttempted)),
                QString::number(record.GetTotal(Stat::Steals)),
                QString::number(record.GetTotal(Stat::Blocks)),
                QString::number(record.GetTotal(Stat::Turnovers)),
                QString::number(record.GetTotal(Stat::PersonalFouls))};
            // The sizes must agree before the loop indexes the row's labels by the position of
            // each expected value.
            ASSERT_EQ(rows[k]->NumberTexts().size(), static_cast<size_t>(values.size()));
            for (qsizetype v = 0; v < values.size(); ++v) {
                EXPECT_EQ(rows[k]->NumberTexts()[static_cast<size_t>(v)]->text(), values[v])
                    << k << " column " << v;
            }
            // The row must lead to the player whose numbers it shows, and it must accept a press.
            EXPECT_EQ(rows[k]->GetPlayer(), player);
            EXPECT_TRUE(rows[k]->IsLinkActive());
        }
    }

    // The user's match, set by SetUp. OnCourt compares its ID with the players' records, and the
    // tests take both teams and the score from it.
    MatchPtr played;
};

TEST_F(MatchResultScreenTest, ShowsTheFinalScoreAndEveryPlayerWhoWasOnCourt) {
    const TeamPtr home = League().GetTeam(played->GetHomeTeamID());
    const TeamPtr away = League().GetTeam(played->GetAwayTeamID());
    const auto [homePoints, awayPoints] = played->GetScore();
    // Both sides go through the same checks. The side's name is also the first part of its
    // widgets' object names, so "home" and "TeamScore" find homeTeamScore.
    const struct {
        const char* side;
        TeamPtr team;
        int points;
    } sides[] = {{"home", home, homePoints}, {"away", away, awayPoints}};
    for (const auto& s : sides) {
        const std::string side(s.side);
        const auto text = [&](const char* name) {
            return Result()->findChild<QLabel*>((side + name).c_str())->text().toStdString();
        };
        EXPECT_EQ(text("TeamName"), s.team->GetTeamName());
        EXPECT_EQ(text("TeamSmall"), s.team->GetTeamName());
        EXPECT_EQ(text("TeamScore"), std::to_string(s.points));
        EXPECT_EQ(
            Result()->findChild<screens::PictureBox*>((side + "TeamLogo").c_str())->AssetPath(),
            s.team->GetTeamLogo());
    }
    ExpectRows(Result()->HomeBoxRoot(), *home);
    ExpectRows(Result()->AwayBoxRoot(), *away);
    Screenshot("match_result");
}

// Each box score's caption row names the columns in the order the rows fill them, and each
// caption stands over its column: its right edge on the right edge of the numbers below it,
// give or take the few pixels of the scrolling box's frame.
TEST_F(MatchResultScreenTest, TheBoxScoreCaptionsNameAndStandOverTheirColumns) {
    const QStringList expected = {QStringLiteral("Player"), QStringLiteral("MIN"),
                                  QStringLiteral("PTS"),    QStringLiteral("AST"),
                                  QStringLiteral("REB"),    QStringLiteral("FG"),
                                  QStringLiteral("3P"),     QStringLiteral("FT"),
                                  QStringLiteral("STL"),    QStringLiteral("BLK"),
                                  QStringLiteral("TOV"),    QStringLiteral("PF")};
    for (QWidget* root : {Result()->HomeBoxRoot(), Result()->AwayBoxRoot()}) {
        SCOPED_TRACE(root->objectName().toStdString());
        // The caption row is looked for beside the scroll area, among the children of their common
        // parent.
        QWidget* card = Result()->BoxScroll(root)->parentWidget();
        QWidget* header = nullptr;
        // Only direct children are searched, so a header nested deeper inside the card cannot be
        // taken for this one.
        for (QWidget* child : card->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->property("role").toString() == QStringLiteral("rowHeader")) {
                header = child;
            }
        }
        ASSERT_NE(header, nullptr);
        std::vector<QLabel*> captions;
        // Walking the layout gives the captions in layout order. Spacers have no widget, so the
        // cast yields null and they are skipped.
        for (int i = 0; i < header->layout()->count(); ++i) {
            if (auto* label = qobject_cast<QLabel*>(header->layout()->itemAt(i)->widget())) {
                captions.push_back(label);
            }
        }
        QStringList texts;
        for (QLabel* caption : captions) {
            texts << caption->text();
        }
        EXPECT_EQ(texts, expected);
        ASSERT_EQ(captions.size(), static_cast<size_t>(expected.size()));
        const screens::StatObject* row = Result()->BoxRows(root).front();
        ASSERT_TRUE(row->isVisible());
        // The player's name is the row's title and not one of its numbers, so there is one caption
        // more than there are numbers: 12 captions over 11 values.
        ASSERT_EQ(row->NumberTexts().size() + 1, captions.size());
        for (size_t column = 0; column < row->NumberTexts().size(); ++column) {
            const QLabel* number = row->NumberTexts()[column];
            // Caption 0 is "Player", so number 0, the minutes, belongs under caption 1.
            const QLabel* caption = captions[column + 1];
            // The two labels have different parents, so their edges can be compared only in global
            // coordinates.
            const int numberRight = number->mapToGlobal(number->rect().topRight()).x();
            const int captionRight = caption->mapToGlobal(caption->rect().topRight()).x();
            EXPECT_NEAR(captionRight, numberRight, 8) << caption->text().toStdString();
        }
    }
}

// The totals row adds up every player's line, has no player to open, and each box score opens
// at its top even when the last one was scrolled down.
TEST_F(MatchResultScreenTest, TotalsRowSumsThePlayersAndTheBoxOpensAtTheTop) {
    const TeamPtr home = League().GetTeam(played->GetHomeTeamID());
    // The expected totals are added up from the players' own records and not read from the rows,
    // so a wrong row cannot confirm a wrong total.
    const PlayerList players = OnCourt(*home);
    int minutes = 0;
    int points = 0;
    int steals = 0;
    int made = 0;
    int tried = 0;
    for (const PlayerPtr& player : players) {
        const PlayerMatchStats& record = player->GetLatestSeason()->GetMatchStats().back();
        minutes += record.GetTotal(Stat::Minutes);
        points += record.GetPoints();
        steals += record.GetTotal(Stat::Steals);
        made += record.GetTotal(Stat::TwoPointersMade) + record.GetTotal(Stat::ThreePointersMade);
        tried += record.GetTotal(Stat::TwoPointersAttempted) +
                 record.GetTotal(Stat::ThreePointersAttempted);
    }
    screens::StatObject* totals = Result()->TotalsRow(Result()->HomeBoxRoot());
    ASSERT_NE(totals, nullptr);
    EXPECT_TRUE(totals->isVisible());
    EXPECT_EQ(totals->TitleText()->Markup(), "Team totals");
    EXPECT_EQ(totals->NumberTexts()[0]->text(), QString::number(minutes));
    EXPECT_EQ(totals->NumberTexts()[1]->text(), QString::number(points));
    // The players' points must also add up to the team's final score; the home side is the first
    // of the pair.
    EXPECT_EQ(points, played->GetScore().first);
    // Counted from minutes at 0, column 4 is field goals and column 7 is steals.
    EXPECT_EQ(totals->NumberTexts()[4]->text(), QStringLiteral("%1-%2").arg(made).arg(tried));
    EXPECT_EQ(totals->NumberTexts()[7]->text(), QString::number(steals));
    EXPECT_FALSE(totals->IsLinkActive());

    // A short box, as a long roster on a small window makes it.
    QScrollArea* box = Result()->BoxScroll(Result()->HomeBoxRoot());
    box->setFixedHeight(box->height() / 3);
    // The frame lets the layout take in the new height before the scroll bar's range is read.
    Step();
    QScrollBar* bar = box->verticalScrollBar();
    // With nothing to scroll, the bar would stay at 0 and the last check would pass without
    // proving anything.
    ASSERT_GT(bar->maximum(), 0) << "the box does not scroll at this height";
    bar->setValue(bar->maximum());
    // The same match is set again, and no frame runs before the check, so the box has to return to
    // the top within this call.
    Result()->SetDetails(played);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(MatchResultScreenTest, APlayerWhoseLatestRecordIsAnotherMatchHasNoRow) {
    const TeamPtr home = League().GetTeam(played->GetHomeTeamID());
    // The front of the list is the player with the most minutes, so he had the first row before
    // his latest record changed.
    const PlayerPtr moved = OnCourt(*home).front();
    // The offset gives the new record an ID other than this match's, and OnCourt then drops the
    // player. The screen must do the same and show one row fewer.
    Credit(moved, played->GetMatchID() + 100000, 10, 1, 0);
    Result()->SetDetails(played);
    const PlayerList players = OnCourt(*home);
    EXPECT_EQ(std::find(players.begin(), players.end(), moved), players.end());
    ExpectRows(Result()->HomeBoxRoot(), *home);
}

TEST_F(MatchResultScreenTest, BackToMenuLeavesTheMainMenuAlone) {
    Click("backToMenuButton");
    StepUntilIdle();
    EXPECT_TRUE(IsTop(CanvasKey::MainMenu));
    // The result screen must be gone from the stack, not merely covered: the menu is its single
    // entry.
    EXPECT_EQ(StackSize(), 1u);
    EXPECT_FALSE(Screen(CanvasKey::MatchResult)->isVisible());
}

TEST_F(MatchResultScreenTest, PressingABoxRowOpensThatPlayer) {
    screens::StatObject* row = Result()->BoxRows(Result()->AwayBoxRoot()).front();
    QTest::mouseClick(row, Qt::LeftButton);
    Step();
    ASSERT_TRUE(IsTop(CanvasKey::Player));
    // The player screen opens over the result, so the stack holds both.
    EXPECT_EQ(StackSize(), 2u);
    EXPECT_EQ(ScreenAs<screens::PlayerScreen>(CanvasKey::Player)->Model().GetPlayer(),
              row->GetPlayer());
}

// Under the realistic rules the box score shows the free throws, turnovers and fouls the match
// had, and marks a player who is out injured with the matches he misses.
class RealisticMatchResultScreenTest : public MatchResultScreenTest {
protected:
    // The base SetUp picks this up through the virtual call, so the match is already played under
    // these rules when a test begins.
    RuleSetKind Rules() const override { return RuleSetKind::Realistic; }
};

TEST_F(RealisticMatchResultScreenTest, ShowsFreeThrowsTurnoversFoulsAndTheInjured) {
    // Summed over both teams. The limits below are loose on purpose, since they only have to show
    // that the records are filled.
    int freeThrows = 0;
    int turnovers = 0;
    int fouls = 0;
    for (const TeamPtr& team : {League().GetTeam(played->GetHomeTeamID()),
                                League().GetTeam(played->GetAwayTeamID())}) {
        for (const PlayerPtr& player : OnCourt(*team)) {
            const PlayerMatchStats& record = player->GetLatestSeason()->GetMatchStats().back();
            freeThrows += record.GetTotal(Stat::FreeThrowsAttempted);
            turnovers += record.GetTotal(Stat::Turnovers);
            fouls += record.GetTotal(Stat::PersonalFouls);
        }
    }
    // A whole match of the realistic rules has all three, many times over.
    EXPECT_GT(freeThrows, 10);
    EXPECT_GT(turnovers, 5);
    EXPECT_GT(fouls, 10);

    const TeamPtr home = League().GetTeam(played->GetHomeTeamID());
    const PlayerPtr hurt = OnCourt(*home).front();
    // The injury is set on the player directly, after the rows were filled, so SetDetails must run
    // again for the title to show it.
    hurt->SetInjuredMatches(4);
    Result()->SetDetails(played);
    Step();
    ExpectRows(Result()->HomeBoxRoot(), *home);
    // ExpectRows builds its expected title from the player's own state; this check holds the
    // screen to the literal number set above.
    EXPECT_NE(Result()->BoxRows(Result()->HomeBoxRoot()).front()->TitleText()->Markup().find(
                  "out 4"),
              std::string::npos);
    Screenshot("box_score_full");
    // The full HD picture is taken after two frames at the new size, and the window then returns
    // to 1280 by 720.
    window->resize(1920, 1080);
    Step(2);
    Screenshot("box_score_full_1080");
    window->resize(1280, 720);
    Step(2);
}

}  // namespace
}  // namespace cw::testing
