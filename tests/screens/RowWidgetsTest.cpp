#include <limits>

#include "TeamScreensFixture.h"
#include "offseason/DraftPick.h"
#include "ui/screens/DraftPickItem.h"
#include "ui/screens/PlayerItem.h"
#include "ui/screens/StandingsRow.h"
#include "ui/screens/StatObject.h"

namespace cw::testing {
namespace {

std::vector<std::string> ShownTexts(const screens::StatObject& row) {
    std::vector<std::string> shown;
    for (const QLabel* text : row.NumberTexts()) {
        shown.push_back(text->isHidden() ? "-" : text->text().toStdString());
    }
    return shown;
}

TEST(StatObjectTest, NumbersSitAgainstTheRightEdge) {
    const struct {
        std::vector<float> values;
        std::vector<std::string> shown;  // "-" for a hidden text
    } cases[] = {
        {{24, 12.5f, 3, 7}, {"24", "12.5", "3", "7"}},
        {{5, 2}, {"-", "-", "5", "2"}},
        {{1, 2, 3, 4, 5, 6}, {"3", "4", "5", "6"}},
        {{}, {"-", "-", "-", "-"}},
    };
    screens::StatObject row(nullptr, 4);
    for (const auto& c : cases) {
        row.SetDetails(screens::StatObjectWrapper("title", c.values));
        EXPECT_EQ(ShownTexts(row), c.shown) << c.values.size();
    }
}

TEST(StatObjectTest, WholeNumbersHaveNoDecimalsAndOthersOne) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {24.0f, "24"},
        {12.5f, "12.5"},
        {0.0f, "0"},
        {-3.0f, "-3"},
        {7.46f, "7.5"},
        {2.9999999f, "3"},
        {24.000002f, "24"},
        // Near zero only the tiny absolute tolerance applies.
        {1e-7f, "0.0"},
        {std::numeric_limits<float>::denorm_min(), "0"},
        {18.333334f, "18.3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(screens::StatObject::FormatValue(c.value).toStdString(), c.text) << c.value;
    }
}

TEST(StatObjectTest, TitleKeepsItsMarkup) {
    screens::StatObject row(nullptr, 1);
    row.SetDetails(screens::StatObjectWrapper("Kai Moss <color=#FF9900>Center", {3}));
    EXPECT_EQ(row.TitleText()->Markup(), "Kai Moss <color=#FF9900>Center");
    EXPECT_TRUE(row.TitleText()->text().contains("color:#FF9900"));
}

class RowLinkTest : public TeamScreensFixture {};

TEST_F(RowLinkTest, AStatRowWithoutAPlayerCannotBePressed) {
    screens::StatObject row(Menu(), 2);
    const PlayerPtr player = UserTeam()->GetPlayersFromTeam().front();
    row.SetDetails(screens::StatObjectWrapper("linked", {1, 2}, player));
    EXPECT_TRUE(row.IsLinkActive());
    EXPECT_TRUE(row.isEnabled());
    // Filled again without a player, its earlier link is gone.
    row.SetDetails(screens::StatObjectWrapper("plain", {1, 2}));
    EXPECT_FALSE(row.IsLinkActive());
    EXPECT_FALSE(row.isEnabled());
    const size_t open = StackSize();
    QTest::mouseClick(&row, Qt::LeftButton);
    Step();
    EXPECT_EQ(StackSize(), open);
    EXPECT_TRUE(IsTop(CanvasKey::MainMenu));
}

TEST_F(RowLinkTest, APlayerRowShowsWhatItIsAskedFor) {
    screens::PlayerItem row(Menu());
    const PlayerPtr player = UserTeam()->GetPlayersFromTeam()[3];
    row.SetPlayerDetails(player, screens::PlayerItem::Link::ToPlayerScreen,
                         screens::PlayerItem::Position::Shown);
    EXPECT_EQ(row.NameText()->text().toStdString(), player->GetFullName());
    EXPECT_EQ(row.PositionText()->text().toStdString(), player->GetPosition());
    EXPECT_FALSE(row.PositionText()->isHidden());
    EXPECT_EQ(row.RatingText()->text().toInt(), player->CalculateRatingForPosition());
    EXPECT_EQ(row.Portrait()->AssetPath(), player->GetPlayerPortrait());
    EXPECT_TRUE(row.HasLink());
    EXPECT_TRUE(row.isEnabled());

    // Reused without a link and without the position: no press, no position.
    row.SetPlayerDetails(UserTeam()->GetPlayersFromTeam()[4], screens::PlayerItem::Link::None,
                         screens::PlayerItem::Position::Hidden);
    EXPECT_TRUE(row.PositionText()->isHidden());
    EXPECT_FALSE(row.HasLink());
    EXPECT_FALSE(row.isEnabled());
}

TEST_F(RowLinkTest, StandingsRowsCountFromTheirOwnRecord) {
    const TeamPtr fresh = League().GetTeam(2);
    const TeamPtr played = League().GetTeam(3);
    for (int i = 0; i < 3; ++i) {
        played->GetCurrentSeasonStats().AddResult(100, 90);
    }
    played->GetCurrentSeasonStats().AddResult(80, 90);
    const struct {
        TeamPtr team;
        int place;
        int mostWins;
        const char* wins;
        const char* losses;
        const char* percentage;
        const char* gamesBack;
    } cases[] = {
        // No games: 0.000, and as far back as the leader has wins.
        {fresh, 7, 5, "0", "0", "0.000", "5"},
        // Losses do not count towards games back.
        {played, 2, 5, "3", "1", "0.750", "2"},
    };
    for (const auto& c : cases) {
        screens::TeamItem row(Menu());
        row.SetTeamDetails(c.place, c.team, c.mostWins);
        EXPECT_EQ(row.PlaceText()->text(), QString::number(c.place));
        EXPECT_EQ(row.TeamNameText()->Markup(), c.team->GetTeamName());
        EXPECT_EQ(row.WinsText()->text().toStdString(), c.wins);
        EXPECT_EQ(row.LossesText()->text().toStdString(), c.losses);
        EXPECT_EQ(row.PercentageText()->text().toStdString(), c.percentage);
        EXPECT_EQ(row.GamesBackText()->text().toStdString(), c.gamesBack);
        EXPECT_EQ(row.TeamLogo()->AssetPath(), c.team->GetTeamLogo());
    }
}

TEST_F(RowLinkTest, TheUsersStandingsRowCarriesTheStar) {
    screens::TeamItem row(Menu());
    row.SetTeamDetails(1, UserTeam(), 0);
    EXPECT_EQ(row.TeamNameText()->Markup(), UserTeam()->GetTeamName() + " <sprite name=\"star\">");
    EXPECT_TRUE(row.TeamNameText()->text().contains("<img src="));
}

TEST_F(RowLinkTest, APickRowOffersThePickForTheTeamItWasGiven) {
    screens::DraftPickItem row(Menu());
    const auto pick = std::make_shared<DraftPick>(2, 11);
    row.SetPickDetails(pick, 17);
    EXPECT_EQ(row.PickText()->text(), "Round 2 - Pick 11");
    std::vector<int> teams;
    const engine::Subscription listening = DraftPick::OnAddedToTrade.Subscribe(
        [&teams, &pick](int teamID, const TradeablePtr& offered) {
            EXPECT_EQ(offered, pick);
            teams.push_back(teamID);
        });
    QTest::mouseClick(row.AddToTradeButton(), Qt::LeftButton);
    // Filled again for another team, a press offers it for that team only.
    row.SetPickDetails(pick, 4);
    QTest::mouseClick(row.AddToTradeButton(), Qt::LeftButton);
    EXPECT_EQ(teams, (std::vector<int>{17, 4}));
}

}  // namespace
}  // namespace cw::testing
