/*
 * These tests fill the reusable row widgets with known data and read their labels back, so a
 * change in formatting, alignment or arithmetic shows up as a different text. The StatObject tests
 * that check only texts need no game and build the row with a null parent. The RowLinkTest ones
 * take real teams, players and the menu from the fixture, since links and presses need a navigator
 * behind them. Several tests fill one row twice, because a reused row must drop everything its
 * earlier content left behind.
 */
#include <limits>

#include "TeamScreensFixture.h"
#include "offseason/DraftPick.h"
#include "ui/screens/DraftPickItem.h"
#include "ui/screens/PlayerItem.h"
#include "ui/screens/StandingsRow.h"
#include "ui/screens/StatObject.h"

namespace cw::testing {
namespace {

// Uses isHidden(), the text's own flag, because these rows are never shown and isVisible() would
// be false for every text. The flag is read before the text, so leftovers in a hidden text do not
// matter.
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
    // One row serves all cases, so each also proves the previous fill is gone: after four values,
    // {5, 2} must hide the first two texts again. With six values only the last four fit, 3 to 6.
    screens::StatObject row(nullptr, 4);
    for (const auto& c : cases) {
        row.SetDetails(screens::StatObjectWrapper("title", c.values));
        EXPECT_EQ(ShownTexts(row), c.shown) << c.values.size();
    }
}

// Whole means whole within a tolerance, not exactly. 24.000002f is the next float above 24 and
// still prints "24", while 1e-7f is too far from zero for the absolute tolerance and prints "0.0".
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

// A row whose values from an index on are means per game: those always keep one decimal,
// the counts before them none when whole.
TEST(StatObjectTest, PerGameValuesAlwaysShowOneDecimal) {
    screens::StatObject row(nullptr, 4);
    // The index counts from the first value: 31 and 24 at 0 and 1 are counts, 8.0 and 9.75 from 2
    // on are means, and 9.75 rounds to "9.8".
    row.SetDetails(screens::StatObjectWrapper("title", {31, 24, 8.0f, 9.75f}).PerGameFrom(2));
    EXPECT_EQ(ShownTexts(row), (std::vector<std::string>{"31", "24", "8.0", "9.8"}));
    row.SetDetails(screens::StatObjectWrapper("title", {8.0f}).PerGameFrom(0));
    EXPECT_EQ(ShownTexts(row), (std::vector<std::string>{"-", "-", "-", "8.0"}));
}

TEST(StatObjectTest, TitleKeepsItsMarkup) {
    screens::StatObject row(nullptr, 1);
    row.SetDetails(screens::StatObjectWrapper("Kai Moss <color=#FF9900>Center", {3}));
    EXPECT_EQ(row.TitleText()->Markup(), "Kai Moss <color=#FF9900>Center");
    // The markup is written with an equals sign and the converted rich text with a colon, so this
    // match proves the tag was translated and not just passed through.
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
    // The depth is taken before the press and a frame is stepped after it, so a screen opened by
    // the press would show up in both checks below.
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
    // toInt() gives 0 for a text that is no number, so a blank or decorated rating fails here too.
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

// Builds a record through AddResult, own score first, so wins, losses and percentage come from the
// same path as played games.
TeamSeason Record(int wins, int losses) {
    TeamSeason record;
    for (int i = 0; i < wins; ++i) {
        record.AddResult(100, 90);
    }
    for (int i = 0; i < losses; ++i) {
        record.AddResult(90, 100);
    }
    return record;
}

TEST_F(RowLinkTest, StandingsRowsCountFromTheirOwnRecord) {
    const TeamPtr fresh = League().GetTeam(2);
    const TeamPtr played = League().GetTeam(3);
    // The stats are returned by reference, so this replaces the record held by the league's own
    // team.
    played->GetCurrentSeasonStats() = Record(3, 1);
    const struct {
        TeamPtr team;
        int place;
        TeamSeason leader;
        const char* wins;
        const char* losses;
        const char* percentage;
        const char* gamesBack;
    } cases[] = {
        // No games: .000, and half a game back for each of the leader's wins and losses apart.
        {fresh, 7, Record(5, 0), "0", "0", ".000", "2.5"},
        {fresh, 7, Record(5, 1), "0", "0", ".000", "2"},
        // Games back count the losses too: 3-1 is one game behind 5-1 and level with 4-2.
        {played, 2, Record(5, 1), "3", "1", ".750", "1"},
        {played, 2, Record(4, 2), "3", "1", ".750", "0"},
        {played, 2, Record(4, 1), "3", "1", ".750", "0.5"},
        {played, 1, Record(3, 1), "3", "1", ".750", "0"},
    };
    for (const auto& c : cases) {
        screens::TeamItem row(Menu());
        row.SetTeamDetails(c.place, c.team, c.leader);
        EXPECT_EQ(row.PlaceText()->text(), QString::number(c.place));
        // Equality with the bare name also proves that no star follows it, as one does for the
        // user's team.
        EXPECT_EQ(row.TeamNameText()->Markup(), c.team->GetTeamName());
        EXPECT_EQ(row.WinsText()->text().toStdString(), c.wins);
        EXPECT_EQ(row.LossesText()->text().toStdString(), c.losses);
        EXPECT_EQ(row.PercentageText()->text().toStdString(), c.percentage);
        EXPECT_EQ(row.GamesBackText()->text().toStdString(), c.gamesBack)
            << c.leader.GetWins() << "-" << c.leader.GetLosses();
        EXPECT_EQ(row.TeamLogo()->AssetPath(), c.team->GetTeamLogo());
    }
}

// Ranked by wins, 60-22 stands above two teams at 60-19, yet they lead it by one and a half
// games; and 46-33 is half a game ahead of 47-35 below it.
TEST_F(RowLinkTest, GamesBehindCountFromTheBestRecordNotTheMostWins) {
    TeamList teams;
    const std::vector<std::pair<int, int>> records = {{60, 22}, {60, 19}, {60, 19}, {47, 35}, {46, 33}};
    for (size_t i = 0; i < records.size(); ++i) {
        teams.push_back(League().GetTeam(static_cast<int>(i)));
        teams.back()->GetCurrentSeasonStats() = Record(records[i].first, records[i].second);
    }
    // The leader is chosen by percentage: 60-19 is about .759 and 60-22 about .732, although both
    // have 60 wins.
    const TeamSeason leader = screens::TeamItem::LeaderRecord(teams);
    EXPECT_EQ(leader.GetRecord(), std::make_pair(60, 19));
    // Half the sum of the win and loss gaps to 60-19: 60-22 gives (0 + 3) / 2 = 1.5, 47-35 gives
    // (13 + 16) / 2 = 14.5 and 46-33 gives (14 + 14) / 2 = 14.
    const char* expected[] = {"1.5", "0", "0", "14.5", "14"};
    for (size_t i = 0; i < teams.size(); ++i) {
        screens::TeamItem row(Menu());
        row.SetTeamDetails(static_cast<int>(i) + 1, teams[i], leader);
        EXPECT_EQ(row.GamesBackText()->text().toStdString(), expected[i]) << i;
    }
    EXPECT_EQ(TeamSeason::WinPercentageText(1.0f), "1.000");
    EXPECT_EQ(TeamSeason::WinPercentageText(0.7594f), ".759");
    // The argument is in half games, so -3 reads as -1.5, and the sign is kept for a team ahead of
    // the leader's record.
    EXPECT_EQ(TeamSeason::GamesBehindText(-3), "-1.5");
    EXPECT_EQ(TeamSeason::GamesBehindText(-1), "-0.5");
}

TEST_F(RowLinkTest, TheUsersStandingsRowCarriesTheStar) {
    screens::TeamItem row(Menu());
    row.SetTeamDetails(1, UserTeam(), TeamSeason());
    EXPECT_EQ(row.TeamNameText()->Markup(), UserTeam()->GetTeamName() + " <sprite name=\"star\">");
    EXPECT_TRUE(row.TeamNameText()->text().contains("<img src="));
}

TEST_F(RowLinkTest, APickRowOffersThePickForTheTeamItWasGiven) {
    screens::DraftPickItem row(Menu());
    const auto pick = std::make_shared<DraftPick>(2, 11);
    row.SetPickDetails(pick, 17);
    EXPECT_EQ(row.PickText()->text(), "Round 2 - Pick 11");
    std::vector<int> teams;
    // Declared after the list and the pick its callback captures by reference, so it is destroyed
    // before them.
    const engine::Subscription listening = DraftPick::OnAddedToTrade.Subscribe(
        [&teams, &pick](int teamID, const TradeablePtr& offered) {
            EXPECT_EQ(offered, pick);
            teams.push_back(teamID);
        });
    QTest::mouseClick(row.AddToTradeButton(), Qt::LeftButton);
    // Filled again for another team, a press offers it for that team only.
    row.SetPickDetails(pick, 4);
    QTest::mouseClick(row.AddToTradeButton(), Qt::LeftButton);
    // Exactly two entries: a handler left over from the first fill would add a third or repeat 17.
    EXPECT_EQ(teams, (std::vector<int>{17, 4}));
}

}  // namespace
}  // namespace cw::testing
