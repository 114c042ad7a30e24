/*
 * Confirms a trade that is already set up and follows the assets, the gem, the analytics event and
 * the screens. The fixture puts assets on both sides through AddToTrade, and the tests then press
 * the confirm button or call the single moves directly. A confirmed trade costs one gem, moves
 * everything and empties both sides. In the other tests a lack of gems, a refusal by the partner
 * or an asset that has left its team has to stop the trade before anything is paid or moved.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "model/Contract.h"
#include "model/Player.h"
#include "model/PlayerSeason.h"
#include "model/Team.h"
#include "offseason/DraftPick.h"
#include "offseason/TradeOffer.h"
#include "offseason/TradingSystem.h"
#include "offseason/TradingTestFixture.h"
#include "services/AnalyticsService.h"
#include "ui/NotificationType.h"

namespace cw {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::kUserTeamID;
using ::testing::Not;
using testing::TradingScene;

constexpr int kPartner = 1;
constexpr int kFramesForTransition = 30;

// Looks for the same object in the team's own asset list, so the tests check who really holds an
// asset and not just the team ID the asset carries.
bool Holds(const TeamPtr& team, const TradeablePtr& asset) {
    const std::vector<TradeablePtr> assets = team->GetTradeAssets();
    return std::find(assets.begin(), assets.end(), asset) != assets.end();
}

// An asset may have no offer list at all, which counts the same as an empty one.
size_t OfferCount(const ITradeable& asset) {
    const std::vector<TradeOfferPtr>* offers = asset.GetTradeOffers();
    return offers == nullptr ? 0 : offers->size();
}

void AttachOffer(ITradeable& asset, int offeringTeamID) {
    asset.AddTradeOffer(std::make_shared<TradeOffer>(offeringTeamID));
}

// The user sends two players and his first pick for one player and a pick of the partner. Two
// players of nearly the same rating outweigh one, and the first overall pick outweighs the
// second, so the partner accepts whatever the drawn ages and potentials.
class TradeConfirm : public ::testing::Test {
protected:
    TradeConfirm() {
        userTeam = trade.Team(kUserTeamID);
        partner = trade.Team(kPartner);
        sent = {trade.PlayerOf(kUserTeamID, 0), trade.PlayerOf(kUserTeamID, 1),
                trade.PickOf(kUserTeamID, 0)};
        received = {trade.PlayerOf(kPartner, 0), trade.PickOf(kPartner, 0)};
        // Known terms are set on the one player the user receives, so the test can tell that the
        // contract came along unchanged.
        trade.PlayerOf(kPartner, 0)->SetContract(Contract::WithTerms(2'500'000, 4));
        // The team ID decides the side: the user's assets are listed as team A's and the partner's
        // as team B's, in the order they are added.
        for (const TradeablePtr& asset : sent) {
            asset->AddToTrade(kUserTeamID);
        }
        for (const TradeablePtr& asset : received) {
            asset->AddToTrade(kPartner);
        }
    }

    // Gives the first matching event in logged order, or nullptr when no trade was confirmed.
    const LoggedAnalyticsEvent* FindTradeConfirmedEvent() const {
        for (const LoggedAnalyticsEvent& event : trade.analytics->Events()) {
            if (event.Name == "trade_confirmed") {
                return &event;
            }
        }
        return nullptr;
    }
    bool HasTradeConfirmedEvent() const { return FindTradeConfirmedEvent() != nullptr; }

    TradingScene trade;
    TeamPtr userTeam;
    TeamPtr partner;
    std::vector<TradeablePtr> sent;
    std::vector<TradeablePtr> received;
};

TEST_F(TradeConfirm, MovesEveryAssetBothWaysDropsTheirOffersAndCostsOneGem) {
    ASSERT_TRUE(trade.trading->IsConfirmTradeButtonEnabled());
    // Both totals are taken before the press, since the event has to report what the trade was
    // worth when it was confirmed.
    const int valueSent = TradingSystem::GetTotalTradeValue(sent);
    const int valueReceived = TradingSystem::GetTotalTradeValue(received);
    for (const TradeablePtr& asset : sent) {
        AttachOffer(*asset, 2);
    }
    // received[0] gets no offer, so clearing is also tried on an asset that was given none here.
    AttachOffer(*received[1], 3);
    // Fetched before the trade, because places in the roster shift once the first two players
    // leave.
    const PlayerPtr stays = trade.PlayerOf(kUserTeamID, 2);
    AttachOffer(*stays, 2);
    int completed = 0;
    engine::Subscription onCompleted =
        TradingSystem::OnTradeCompleted.Subscribe([&completed] { ++completed; });
    trade.game->AddToGems(3);
    engine::LogCapture log;

    trade.trading->PressConfirmTradeButton();

    EXPECT_EQ(trade.game->GetGems(), 2);
    for (const TradeablePtr& asset : sent) {
        EXPECT_TRUE(Holds(partner, asset));
        EXPECT_FALSE(Holds(userTeam, asset));
        EXPECT_EQ(OfferCount(*asset), 0u);
    }
    for (const TradeablePtr& asset : received) {
        EXPECT_TRUE(Holds(userTeam, asset));
        EXPECT_FALSE(Holds(partner, asset));
        EXPECT_EQ(OfferCount(*asset), 0u);
    }
    // Players take their team and current season record along; a contract travels unchanged.
    const auto sentPlayer = std::dynamic_pointer_cast<Player>(sent[0]);
    const auto receivedPlayer = std::dynamic_pointer_cast<Player>(received[0]);
    EXPECT_EQ(sentPlayer->GetTeamID(), kPartner);
    EXPECT_EQ(sentPlayer->GetLatestSeason()->GetTeamID(), kPartner);
    EXPECT_EQ(receivedPlayer->GetTeamID(), kUserTeamID);
    EXPECT_EQ(receivedPlayer->GetLatestSeason()->GetTeamID(), kUserTeamID);
    EXPECT_EQ(receivedPlayer->GetContract().GetYearlySalary(), 2'500'000);
    EXPECT_EQ(receivedPlayer->GetContract().GetYearsOnContract(), 4);
    // Both teams start with three players: the user gives two and gets one, 3 - 2 + 1 = 2, and the
    // partner ends with 3 - 1 + 2 = 4. The message logged three times stands for the three
    // players, as picks do not log it.
    EXPECT_EQ(userTeam->GetPlayersFromTeam().size(), 2u);
    EXPECT_EQ(partner->GetPlayersFromTeam().size(), 4u);
    EXPECT_EQ(log.Count("Player moved!"), 3);
    // Offers on assets that did not move stay.
    EXPECT_EQ(OfferCount(*stays), 1u);

    const LoggedAnalyticsEvent* event = FindTradeConfirmedEvent();
    ASSERT_NE(event, nullptr);
    EXPECT_THAT(event->Parameters,
                ElementsAre(AnalyticsParameter{"value_sent", valueSent},
                            AnalyticsParameter{"value_received", valueReceived}));

    EXPECT_THAT(trade.trading->GetTeamATradingAssets(), IsEmpty());
    EXPECT_THAT(trade.trading->GetTeamBTradingAssets(), IsEmpty());
    // The partner stays selected although both sides are now empty, and an empty trade cannot be
    // confirmed again.
    EXPECT_EQ(trade.trading->GetTeamBID(), kPartner);
    EXPECT_FALSE(trade.trading->IsConfirmTradeButtonEnabled());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(trade.notification->GetText(), "Trade confirmed!");
    EXPECT_EQ(trade.notification->GetType(), NotificationType::Success);
    EXPECT_EQ(trade.TopCanvas(), trade.Canvas(CanvasKey::Team));
    // The team screen lies directly on the main menu, with no trade screen left between them.
    EXPECT_THAT(trade.navigation->GetOpenedCanvasses(),
                ElementsAre(trade.Canvas(CanvasKey::MainMenu), trade.Canvas(CanvasKey::Team)));
}

TEST_F(TradeConfirm, TooFewGemsBuysNothingAndOpensTheStore) {
    // The button is enabled with 0 gems, so the price is only checked when it is pressed.
    ASSERT_TRUE(trade.trading->IsConfirmTradeButtonEnabled());
    ASSERT_EQ(trade.game->GetGems(), 0);

    trade.trading->PressConfirmTradeButton();
    // Lets 30 frames pass, so that the screen change is over before the top canvas is read.
    trade.Frames(kFramesForTransition);

    EXPECT_EQ(trade.game->GetGems(), 0);
    for (const TradeablePtr& asset : sent) {
        EXPECT_TRUE(Holds(userTeam, asset));
    }
    for (const TradeablePtr& asset : received) {
        EXPECT_TRUE(Holds(partner, asset));
    }
    EXPECT_FALSE(HasTradeConfirmedEvent());
    EXPECT_EQ(trade.TopCanvas(), trade.Canvas(CanvasKey::Store));
    // The trade waits for the user to come back with a gem.
    EXPECT_EQ(trade.trading->GetTeamATradingAssets(), sent);
    EXPECT_TRUE(trade.trading->IsConfirmTradeButtonEnabled());
}

TEST_F(TradeConfirm, ARefusedTradeCannotBeConfirmed) {
    // The partner's whole roster for nothing more.
    for (const PlayerPtr& player : partner->GetPlayersFromTeam()) {
        player->AddToTrade(kPartner);
    }
    ASSERT_FALSE(trade.trading->IsConfirmTradeButtonEnabled());
    trade.game->AddToGems(5);

    // The press is sent although the button is disabled, so the handler itself has to refuse. The
    // 5 gems rule out the price as the reason.
    trade.trading->PressConfirmTradeButton();

    EXPECT_EQ(trade.game->GetGems(), 5);
    EXPECT_TRUE(Holds(userTeam, sent[0]));
    EXPECT_FALSE(HasTradeConfirmedEvent());
}

TEST_F(TradeConfirm, AnAssetThatLeftItsTeamIsTakenOutInsteadOfTraded) {
    // The user's pick goes away (the draft ended) while the trade still lists it.
    const auto pick = std::dynamic_pointer_cast<DraftPick>(sent[2]);
    // Removes the pick from the team only. The trade's own list still holds it, and that mismatch
    // has to be noticed at the press.
    userTeam->RemoveDraftPick(pick);
    trade.game->AddToGems(2);
    engine::LogCapture log;

    trade.trading->PressConfirmTradeButton();

    EXPECT_EQ(trade.game->GetGems(), 2);
    EXPECT_FALSE(HasTradeConfirmedEvent());
    EXPECT_THAT(trade.trading->GetTeamATradingAssets(), Not(Contains(sent[2])));
    // The press only cleans the list: the two players stay on the user's side, nothing is paid,
    // and the trade can then be judged again without the pick.
    EXPECT_EQ(trade.trading->GetTeamATradingAssets().size(), 2u);
    EXPECT_FALSE(Holds(partner, sent[2]));
    EXPECT_TRUE(log.Contains("assets that have left their teams"));
}

TEST_F(TradeConfirm, ExecutionNeverMovesAnAssetTheGivingTeamDoesNotHold) {
    const auto player = std::dynamic_pointer_cast<Player>(received[0]);
    const auto pick = std::dynamic_pointer_cast<DraftPick>(received[1]);
    engine::LogCapture log;

    // The moves are called directly, past the button's checks, and name the user's team as the
    // giver of assets the partner holds. Each must return false and change nothing.
    EXPECT_FALSE(trade.trading->TradePlayer(kUserTeamID, kPartner, player));
    EXPECT_FALSE(trade.trading->TradePick(kUserTeamID, 2, pick));

    EXPECT_EQ(player->GetTeamID(), kPartner);
    EXPECT_TRUE(Holds(partner, player));
    EXPECT_TRUE(Holds(partner, pick));
    EXPECT_FALSE(Holds(trade.Team(2), pick));
    // The player's destination was the team he is already in, so a move without the check could
    // list him twice and make this 4.
    EXPECT_EQ(partner->GetPlayersFromTeam().size(), 3u);
    EXPECT_EQ(log.Count("Player moved!"), 0);
}

}  // namespace
}  // namespace cw
