/*
 * Checks the player screen for players of the user's team and of others, during the season and in
 * the off-season. Most tests prepare the player or the season stage first and then call Open,
 * which puts the screen over the current one; one test gets there by pressing a roster row. Which
 * of the trading block, trade and contract controls appear depends on team, stage and age, and
 * ExpectControls checks the three together.
 */
#include "TeamScreensFixture.h"
#include "economy/GameItem.h"
#include "economy/ItemDatabase.h"
#include "ui/Navigation.h"
#include "ui/screens/PlayerItem.h"
#include "ui/screens/PlayerScreen.h"
#include "ui/screens/RichLabel.h"
#include "ui/screens/SkillBar.h"
#include "ui/screens/StatObject.h"
#include "ui/screens/StoryWidgets.h"
#include "ui/screens/TeamScreen.h"

namespace cw::testing {
namespace {

// The player screen inside a running game, opened as the rows of other screens open it.
class PlayerScreenTest : public TeamScreensFixture {
protected:
    // Looked up by key at each call, so the helpers below keep no pointer of their own.
    screens::PlayerScreen* PlayerView() const {
        return ScreenAs<screens::PlayerScreen>(CanvasKey::Player);
    }
    // An ASSERT in this helper ends only the helper, not the test that called it.
    void Open(const PlayerPtr& player) {
        Context().Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Player, player);
        Step();
        ASSERT_TRUE(IsTop(CanvasKey::Player));
    }
    std::string Text(const char* name) const {
        return PlayerView()->Label(name)->text().toStdString();
    }
    // Season and week are handed back as they are, so the stage is the value that changes.
    void SetStage(SeasonStage stage) {
        Game().SetLoadData(stage, Game().GetCurrentSeason(), Game().GetCurrentWeek(), kUserTeamID);
    }
    // What the screen shows of the three controls: shown, then the contract text.
    void ExpectControls(bool tradingBlock, bool addToTrade, bool contract,
                        const std::string& contractText = {}) {
        EXPECT_EQ(PlayerView()->TradingBlockButton()->isVisible(), tradingBlock);
        EXPECT_EQ(PlayerView()->AddToTradeButton()->isVisible(), addToTrade);
        EXPECT_EQ(PlayerView()->ContractButton()->isVisible(), contract);
        // The text is compared only when the control is expected, so callers that expect none can
        // leave it out.
        if (contract) {
            EXPECT_EQ(PlayerView()->ContractButton()->text().toStdString(), contractText);
        }
    }
};

TEST_F(PlayerScreenTest, ARosterRowOpensItsPlayerWithEveryTextAndTheOwnTeamsControls) {
    SelectTab(screens::MainMenuTab::Team);
    Click("teamManagementButton");
    auto* roster = ScreenAs<screens::TeamScreen>(CanvasKey::Team);
    const PlayerPtr player = roster->ShownPlayers().front();
    screens::StoryTableView* table = roster->PlayerTable();
    // Qt item views take mouse events on their viewport, and visualItemRect gives its rectangle in
    // viewport coordinates. The click therefore goes to the viewport, at the middle of the first
    // cell, whose row must belong to the first shown player.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualItemRect(table->item(0, 0)).center());
    Step();
    ASSERT_TRUE(IsTop(CanvasKey::Player));
    // The menu, the team screen and the player screen lie on one another.
    EXPECT_EQ(StackSize(), 3u);

    EXPECT_EQ(Text("playerName"), player->GetFullName());
    EXPECT_EQ(Text("age"), std::to_string(player->GetAge()));
    EXPECT_EQ(Text("rating"), std::to_string(player->GetRating()));
    EXPECT_EQ(Text("position"), player->GetPosition());
    EXPECT_EQ(Text("team"), UserTeam()->GetTeamName());
    EXPECT_FALSE(PlayerView()->Label("ratingDifferenceText")->isVisible());
    EXPECT_EQ(PlayerView()->findChild<screens::RichLabel*>("contract")->Markup(),
              PlayerView()->Model().ContractText());
    // No match has been played yet, so the average is zero, still written with one decimal.
    EXPECT_EQ(Text("seasonPoints"), "0.0");
    EXPECT_EQ(PlayerView()->SkillBars()[0]->TitleText()->Markup(),
              "Overall   <b><color=\"white\">" + std::to_string(player->GetRating()) +
                  "</color></b>");
    ExpectControls(true, true, true, "Offer extension");
    EXPECT_TRUE(PlayerView()->ItemsTabTitle()->isVisible());
    Screenshot("player");
    window->resize(1920, 1080);
    Step();
    Screenshot("player_1080");
    window->resize(1280, 720);
    Step();

    // A worn item fills the slot of its kind.
    const GameItem& item = Context().Items().GetGameItems().front();
    // The item is given to the player behind the screen's back, so the model has to be refreshed
    // before the slots can show it.
    player->AssignItem(OwnedGameItem(item.GetItemID(), 50, 1));
    PlayerView()->Model().Refresh();
    PlayerView()->ShowTab(screens::PlayerScreen::Tab::Items);
    Step();
    for (const screens::PlayerItemSlot* slot : PlayerView()->ItemSlots()) {
        // A slot counts as filled when it shows the item's name. Every other slot must still offer
        // its add button.
        const bool worn = slot->NameText()->text().toStdString() == item.GetItemName();
        EXPECT_EQ(slot->AddButton()->isVisible(), !worn);
    }
    // The slots are indexed by the number of the item type, so the item must appear in exactly the
    // slot of its kind.
    EXPECT_EQ(PlayerView()->ItemSlots()[static_cast<size_t>(item.GetItemType())]->NameText()->text().toStdString(),
              item.GetItemName());
    Screenshot("player_items");

    // The trading-block toggle marks the name while the player is on the block.
    Click("addToTradingBlock");
    // The star is added to the shown name only; the player's own name stays as it was.
    EXPECT_EQ(Text("playerName"), player->GetFullName() + "*");
    EXPECT_TRUE(player->GetTradingBlockStatus());
}

TEST_F(PlayerScreenTest, AnotherTeamsPlayerInTheSeasonCanOnlyBeAddedToATrade) {
    const PlayerPtr player = League().GetTeam(12)->GetPlayersFromTeam().front();
    Open(player);
    EXPECT_EQ(Text("team"), League().GetTeam(12)->GetTeamName());
    ExpectControls(false, true, false);
    EXPECT_FALSE(PlayerView()->ItemsTabTitle()->isVisible());
    // The trade screen is not in the game yet: the control says so instead of doing nothing.
    EXPECT_EQ(PlayerView()->AddToTradeButton()->isEnabled(),
              Screen(CanvasKey::Trade) != nullptr);
}

TEST_F(PlayerScreenTest, AnotherTeamsPlayerInTheOffSeasonIsOfferedAContract) {
    // The stage is set before the screen opens, so the controls are chosen for the off-season from
    // the start.
    SetStage(SeasonStage::OffSeason);
    const PlayerPtr player = League().GetTeam(12)->GetPlayersFromTeam().front();
    Open(player);
    ExpectControls(false, false, true, "Offer contract");
    // This must hold before the press below, since the button is usable only where the negotiation
    // screen exists.
    ASSERT_EQ(PlayerView()->ContractButton()->isEnabled(),
              Screen(CanvasKey::ContractNegotiations) != nullptr);
    if (Screen(CanvasKey::ContractNegotiations) != nullptr) {
        // The contract talks open over the player for him.
        Click("extendContractButton");
        EXPECT_TRUE(IsTop(CanvasKey::ContractNegotiations));
        Click("backButton");
        EXPECT_TRUE(IsTop(CanvasKey::Player));
    }
}

TEST_F(PlayerScreenTest, APlayerOfFortyOrMoreHasNoContractControl) {
    const PlayerPtr own = UserTeam()->GetPlayersFromTeam().front();
    // Forty is the first age without a contract control. For the user's own player the other two
    // controls stay.
    own->SetAge(40);
    Open(own);
    EXPECT_EQ(Text("age"), "40");
    ExpectControls(true, true, false);

    SetStage(SeasonStage::OffSeason);
    const PlayerPtr other = League().GetTeam(12)->GetPlayersFromTeam().front();
    // An age beyond the limit counts too. In the off-season another team's player has no trade
    // control either, so nothing is left to show.
    other->SetAge(43);
    Open(other);
    ExpectControls(false, false, false);
}

TEST_F(PlayerScreenTest, BoxScoresOfTheSeasonFillTheStatsTab) {
    // The season is advanced past week 2 so that there are box scores to show.
    ASSERT_TRUE(AdvanceUntil([this] { return League().HasNextGame(0) && Game().GetCurrentWeek() > 2; }, 12));
    PlayerPtr player;
    for (const PlayerPtr& p : UserTeam()->GetPlayersFromTeam()) {
        // The first player with a recorded match is taken, as some of the team may not have
        // played. If there is none, player stays null and the assertion stops the test.
        if (p->GetLatestSeason()->GetMatchCount() > 0) {
            player = p;
            break;
        }
    }
    ASSERT_NE(player, nullptr);
    Open(player);
    // Qt reports a widget as visible only while its parents are shown, so the tab must be open
    // before the rows are checked.
    PlayerView()->ShowTab(screens::PlayerScreen::Tab::Stats);
    Step();
    const auto& records = player->GetLatestSeason()->GetMatchStats();
    const auto& rows = PlayerView()->BoxScoreRows();
    ASSERT_GE(rows.size(), records.size());
    for (size_t k = 0; k < rows.size(); ++k) {
        // Row k shows record k and surplus rows are hidden: with 3 records, rows 0 to 2 are
        // visible and the rest are not.
        ASSERT_EQ(rows[k]->isVisible(), k < records.size()) << k;
        if (k < records.size()) {
            EXPECT_EQ(rows[k]->TitleText()->Markup(), PlayerView()->Model().BoxScores()[k].title);
            EXPECT_NE(rows[k]->TitleText()->Markup().find(" @ "), std::string::npos);
            // Column 1 is the points, after the minutes at 0.
            EXPECT_EQ(rows[k]->NumberTexts()[1]->text().toInt(), records[k].GetPoints());
            // These rows already belong to the opened player, so unlike those of a match result
            // they lead nowhere.
            EXPECT_FALSE(rows[k]->IsLinkActive());
        }
    }
    EXPECT_EQ(Text("seasonPoints"), PlayerView()->Model().SeasonPoints());
    Screenshot("player_stats");
}

}  // namespace
}  // namespace cw::testing
