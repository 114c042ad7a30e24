/*
 * Checks what a draft pick is worth, how it is numbered and how it takes part in trades. Values
 * and total pick numbers depend on the draft size in the scene's current configuration, so the
 * fixture builds the scene before a test makes its picks. A trade offer records the kind and ID of
 * what it holds, and the last test turns those IDs back into objects by searching the two teams.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Log.h"
#include "model/ConfigFixture.h"
#include "model/Player.h"
#include "model/Team.h"
#include "offseason/DraftPick.h"
#include "offseason/TradeOffer.h"

namespace cw {
namespace {

using testing::ConfigScene;
using testing::TestConfig;

class DraftPickTest : public ::testing::Test {
protected:
    DraftPickTest() : _scene(TestConfig()) {}  // 2 rounds of 30
    ConfigScene _scene;
};

// The draft has 2 x 30 = 60 picks and the start value is (60 + 1) x 450 = 27450. A pick takes off
// 450 times its total number, so pick 30 of round 1 is worth 27450 - 13500 = 13950.
TEST_F(DraftPickTest, ValueFallsBy450PerPickAndIsClampedAtZero) {
    EXPECT_EQ(DraftPick(1, 1).GetFirstPickValue(), 27450);
    EXPECT_EQ(DraftPick(1, 1).CalculateTradeValue(), 27000);
    EXPECT_EQ(DraftPick(1, 2).CalculateTradeValue(), 26550);
    EXPECT_EQ(DraftPick(1, 30).CalculateTradeValue(), 13950);
    EXPECT_EQ(DraftPick(2, 1).CalculateTradeValue(), 13500);
    EXPECT_EQ(DraftPick(2, 30).CalculateTradeValue(), 450);
    EXPECT_EQ(DraftPick(3, 1).CalculateTradeValue(), 0);
    // Total number 62 gives 27450 - 27900 = -450. The clamp applies to the returned value, while
    // the stored one keeps the negative.
    DraftPick beyond(3, 2);
    EXPECT_EQ(beyond.CalculateTradeValue(), 0);
    EXPECT_EQ(beyond.GetStoredTradeValue(), -450);
}

TEST_F(DraftPickTest, NumbersAndTexts) {
    const DraftPick pick(2, 7);
    // One full round of 30 plus 7.
    EXPECT_EQ(pick.GetTotalPickNumber(), 37);
    EXPECT_EQ(pick.GetPickData(), std::make_pair(2, 7));
    EXPECT_EQ(pick.GetPickDataString(), "Round 2 - Pick 7");
    EXPECT_EQ(DraftPick(1, 1).GetPickDataString(), "Round 1 - Pick 1");
    EXPECT_EQ(pick.GetPickID().size(), 36u);
    EXPECT_EQ(pick.GetTradeableID(), pick.GetPickID());
    // Two picks with the same round and number get different IDs, so an ID names the object and
    // not its place in the draft.
    EXPECT_NE(DraftPick(1, 1).GetPickID(), DraftPick(1, 1).GetPickID());
}

TEST_F(DraftPickTest, ValueFollowsTheConfiguredDraftSize) {
    Config small = TestConfig();
    small.DraftRounds = 1;
    small.PlayersPerDraftRound = 4;
    // The new size has to be set before the picks are made and valued. With 1 x 4 picks the start
    // value is 5 x 450 = 2250, so the first pick is worth 1800.
    _scene.Manager().SetConfig(small);
    EXPECT_EQ(DraftPick(1, 1).CalculateTradeValue(), 1800);
    EXPECT_EQ(DraftPick(1, 4).CalculateTradeValue(), 450);
    EXPECT_EQ(DraftPick(2, 1).GetTotalPickNumber(), 5);
}

TEST_F(DraftPickTest, TradeableOperations) {
    auto pick = std::make_shared<DraftPick>(1, 5);
    std::vector<std::pair<int, TradeablePtr>> added;
    auto addedSub = DraftPick::OnAddedToTrade.Subscribe(
        [&](int teamID, const TradeablePtr& asset) { added.emplace_back(teamID, asset); });
    pick->AddToTrade(12);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].first, 12);
    // The event must hand over this very pick and not a copy; the cast gives both sides the same
    // pointer type.
    EXPECT_EQ(added[0].second.get(), static_cast<ITradeable*>(pick.get()));

    int received = 0;
    auto receivedSub =
        DraftPick::OnTradeOfferReceived.Subscribe([&](const TradeablePtr&) { ++received; });
    ASSERT_NE(pick->GetTradeOffers(), nullptr);
    EXPECT_TRUE(pick->GetTradeOffers()->empty());
    auto offer = std::make_shared<TradeOffer>(3);
    pick->AddTradeOffer(offer);
    pick->AddTradeOffer(std::make_shared<TradeOffer>(4));
    EXPECT_EQ(received, 2);
    pick->RemoveTradeOffer(offer);
    ASSERT_EQ(pick->GetTradeOffers()->size(), 1u);
    EXPECT_EQ(pick->GetTradeOffers()->at(0)->GetOfferingTeamID(), 4);
    pick->RemoveTradeOffers();
    // Clearing leaves an empty list behind, not a null one.
    ASSERT_NE(pick->GetTradeOffers(), nullptr);
    EXPECT_TRUE(pick->GetTradeOffers()->empty());
}

TEST_F(DraftPickTest, OfferWrapsPlayersAndPicksByKindAndID) {
    const Position& position =
        *_scene.Context().Configuration().GetCurrentConfig().PositionConfig.GetPosition("Test");
    auto player = std::make_shared<Player>("A", "B", position, 50, 0);
    auto pick = std::make_shared<DraftPick>(1, 3);
    TradeOffer offer(5);
    offer.AddTeammate(*player);
    offer.AddAsset(*pick);
    EXPECT_EQ(offer.GetOfferingTeamID(), 5);
    ASSERT_EQ(offer.GetIncludedTeammates().size(), 1u);
    EXPECT_EQ(offer.GetIncludedTeammates()[0].GetAssetType(), AssetType::Player);
    EXPECT_EQ(offer.GetIncludedTeammates()[0].GetAssetID(), player->GetPlayerID());
    ASSERT_EQ(offer.GetTradeAssetsOffered().size(), 1u);
    EXPECT_EQ(offer.GetTradeAssetsOffered()[0].GetAssetType(), AssetType::DraftPick);
    EXPECT_EQ(offer.GetTradeAssetsOffered()[0].GetAssetID(), pick->GetPickID());
}

TEST_F(DraftPickTest, OfferResolvesTheAssetsTheTeamsStillHold) {
    const Position& position =
        *_scene.Context().Configuration().GetCurrentConfig().PositionConfig.GetPosition("Test");
    auto userTeam = std::make_shared<Team>(0, "Users");
    auto partner = std::make_shared<Team>(1, "Partners");
    auto asked = std::make_shared<Player>("A", "B", position, 50, 0);
    auto gone = std::make_shared<Player>("C", "D", position, 50, 0);
    auto pick = std::make_shared<DraftPick>(1, 3);
    userTeam->AddPlayer(asked);
    partner->AddDraftPick(pick);

    // A teammate is asked for but no asset is offered, which gives no result at all.
    TradeOffer empty(1);
    empty.AddTeammate(*asked);
    EXPECT_FALSE(empty.GetAssets(*userTeam, *partner).has_value());

    TradeOffer offer(1);
    offer.AddTeammate(*asked);
    // Neither team holds this player, so he is left out of the result without failing the rest.
    offer.AddTeammate(*gone);
    offer.AddAsset(*pick);
    const auto assets = offer.GetAssets(*userTeam, *partner);
    ASSERT_TRUE(assets.has_value());
    ASSERT_EQ(assets->first.size(), 1u);
    EXPECT_EQ(assets->first[0].get(), static_cast<ITradeable*>(asked.get()));
    ASSERT_EQ(assets->second.size(), 1u);
    EXPECT_EQ(assets->second[0].get(), static_cast<ITradeable*>(pick.get()));

    // Assets looked for in the wrong team are not found.
    const auto swapped = offer.GetAssets(*partner, *userTeam);
    // Finding nothing still gives a result with two empty lists, unlike the offer without assets
    // above.
    ASSERT_TRUE(swapped.has_value());
    EXPECT_TRUE(swapped->first.empty());
    EXPECT_TRUE(swapped->second.empty());
}

}  // namespace
}  // namespace cw
