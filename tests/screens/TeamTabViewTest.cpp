/*
 * Checks the Team tab of the main menu: the leaders in points and assists, the best-rated players,
 * and the controls that open the team's screens. CreditSeason writes known match records into the
 * first five players and refills the menu, after which the expected leaders can be worked out by
 * hand. Other tests hand the tab a list of their own or follow its buttons and come back to the
 * menu.
 */
#include "TeamScreensFixture.h"
#include "ui/screens/MinutesBar.h"
#include "ui/screens/PlayerItem.h"
#include "ui/screens/RotationScreen.h"
#include "ui/screens/StatObject.h"
#include "ui/screens/TeamScreen.h"

namespace cw::testing {
namespace {

class TeamTabViewTest : public TeamScreensFixture {
protected:
    // The base set-up starts the game and has to come first. The tab is then selected because
    // widgets on a page that is not shown do not count as visible.
    void SetUp() override {
        TeamScreensFixture::SetUp();
        SelectTab(screens::MainMenuTab::Team);
    }

    // Gives the first players of the roster known season averages and fills the menu again,
    // as an advance does.
    void CreditSeason() {
        const PlayerList& roster = UserTeam()->GetPlayersFromTeam();
        // (two-pointers made, assists) per player, one match each.
        const std::vector<std::pair<int, int>> lines = {{3, 9}, {10, 1}, {6, 4}, {10, 4}, {1, 7}};
        // Line i belongs to roster player i, so the roster needs at least five players. With a
        // single match the average equals the match itself: {3, 9} gives 6 points and 9 assists.
        for (size_t i = 0; i < lines.size(); ++i) {
            Credit(roster[i], 900000, 30, lines[i].first, lines[i].second);
        }
        // The tab shows the new records once the menu is filled again.
        Context().Navigator().RefreshMainMenu(Game().GetSeasonStage(), Game().GetCurrentWeek());
    }
};

TEST_F(TeamTabViewTest, LeadersAreTheBestThreeWithTiesInRosterOrder) {
    CreditSeason();
    const PlayerList& roster = UserTeam()->GetPlayersFromTeam();
    // The players are indexes into the roster, best first, each with the average his row must
    // show. The credited lines give 6, 20, 12, 20 and 2 points, and 9, 1, 4, 4 and 7 assists.
    const struct {
        const std::vector<screens::StatObject*>& rows;
        std::vector<size_t> players;
        std::vector<float> values;
    } lists[] = {
        // 20 points for players 1 and 3 (roster order decides), then 12.
        {TeamTab()->TopScoringRows(), {1, 3, 2}, {20, 20, 12}},
        // 9 assists, then 7, then 4 twice: the earlier player.
        {TeamTab()->TopAssistsRows(), {0, 4, 2}, {9, 7, 4}},
    };
    for (const auto& list : lists) {
        ASSERT_EQ(list.rows.size(), 3u);
        for (size_t k = 0; k < 3; ++k) {
            const PlayerPtr& player = roster[list.players[k]];
            EXPECT_EQ(list.rows[k]->TitleText()->Markup(), player->GetFullName()) << k;
            ASSERT_EQ(list.rows[k]->NumberTexts().size(), 1u);
            // The expected text comes from the row's own formatter, so this checks the value and
            // not the number format.
            EXPECT_EQ(list.rows[k]->NumberTexts()[0]->text(),
                      screens::StatObject::FormatValue(list.values[k], true));
            EXPECT_EQ(list.rows[k]->GetPlayer(), player);
        }
    }
    Screenshot("team");
}

TEST_F(TeamTabViewTest, TopPlayersAreTheFiveBestRatedWithoutTheirPositions) {
    std::vector<std::pair<int, PlayerPtr>> rated;
    for (const PlayerPtr& player : UserTeam()->GetPlayersFromTeam()) {
        rated.emplace_back(player->CalculateRatingForPosition(), player);
    }
    // Only the ratings are compared, and the stable sort leaves equal ratings in roster order, as
    // the tab is expected to do.
    std::stable_sort(rated.begin(), rated.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    const auto& rows = TeamTab()->TopPlayerRows();
    ASSERT_EQ(rows.size(), 5u);
    for (size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(rows[k]->GetPlayer(), rated[k].second) << k;
        EXPECT_EQ(rows[k]->RatingText()->text().toInt(), rated[k].first);
        EXPECT_FALSE(rows[k]->PositionText()->isVisible());
        EXPECT_TRUE(rows[k]->HasLink());
    }
}

TEST_F(TeamTabViewTest, ARosterShorterThanTheListsLeavesTheRestEmpty) {
    // The two ends of the range come from separate calls, so the getter has to return a reference
    // to one and the same list.
    const PlayerList two(UserTeam()->GetPlayersFromTeam().begin(),
                         UserTeam()->GetPlayersFromTeam().begin() + 2);
    TeamTab()->SetDetails(two);
    for (const auto* rows : {&TeamTab()->TopScoringRows(), &TeamTab()->TopAssistsRows()}) {
        EXPECT_TRUE((*rows)[0]->isVisible());
        EXPECT_TRUE((*rows)[1]->isVisible());
        // The lists have three rows, so the third must disappear when only two players are given.
        EXPECT_FALSE((*rows)[2]->isVisible());
    }
    for (size_t k = 0; k < TeamTab()->TopPlayerRows().size(); ++k) {
        EXPECT_EQ(TeamTab()->TopPlayerRows()[k]->isVisible(), k < 2) << k;
    }
}

TEST_F(TeamTabViewTest, ControlsOpenTheTeamScreensOverTheMenuForTheUsersTeam) {
    const struct {
        const char* button;
        CanvasKey key;
    } cases[] = {{"teamManagementButton", CanvasKey::Team},
                 {"rotationButton", CanvasKey::Rotation},
                 {"teamTacticsButton", CanvasKey::Tactics}};
    // Each pass ends on the main menu, which the next button needs. A stack of two means that the
    // screen lies over the menu and has not replaced it.
    for (const auto& c : cases) {
        Click(c.button);
        EXPECT_TRUE(IsTop(c.key)) << c.button;
        EXPECT_EQ(StackSize(), 2u) << c.button;
        EXPECT_TRUE(Context().Navigator().IsBackButtonShown());
        // The roster and the rotation can show whose team they are about, so those two are also
        // checked for the user's team.
        if (c.key == CanvasKey::Team) {
            EXPECT_EQ(ScreenAs<screens::TeamScreen>(c.key)->GetCurrentShowedTeam(), kUserTeamID);
        }
        if (c.key == CanvasKey::Rotation) {
            EXPECT_EQ(ScreenAs<screens::RotationScreen>(c.key)
                          ->Rows()[0]
                          ->Item()
                          ->GetPlayer()
                          ->GetTeamID(),
                      kUserTeamID);
        }
        Click("backButton");
        ASSERT_TRUE(IsTop(CanvasKey::MainMenu));
    }
}

}  // namespace
}  // namespace cw::testing
