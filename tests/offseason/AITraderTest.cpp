#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "model/Player.h"
#include "model/Team.h"
#include "offseason/AITrader.h"
#include "offseason/DraftPick.h"
#include "offseason/TradeOffer.h"
#include "offseason/TradingSystem.h"
#include "offseason/TradingTestFixture.h"
#include "support/GameSceneFixture.h"

namespace cw {
namespace {

using testing::Assets;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::IsSubsetOf;
using testing::kUserTeamID;
using testing::TradingScene;
using ::testing::UnorderedElementsAre;

// Sums with the trader's own valuation, so the expectations weigh assets exactly as the selection
// does.
int ValueOf(const std::vector<TradeablePtr>& assets) {
    return AITrader::GetTotalTradeValue(assets);
}

// A null list counts as no offers, so callers can compare numbers without a check of their own.
size_t OfferCount(const ITradeable& asset) {
    const std::vector<TradeOfferPtr>* offers = asset.GetTradeOffers();
    return offers == nullptr ? 0 : offers->size();
}

// A selection is the shortest prefix of some order whose value exceeds the asked value, cut at
// five assets or at the end of the list.
void ExpectShortestPrefix(const std::vector<TradeablePtr>& chosen, int tradeValue,
                          size_t available) {
    ASSERT_LE(chosen.size(), static_cast<size_t>(AITrader::kMaximumAssetsPerSide));
    // Nothing may be chosen only when nothing was available. The return also keeps `end() - 1`
    // below from running on an empty vector.
    if (chosen.empty()) {
        EXPECT_EQ(available, 0u);
        return;
    }
    // If the sum without the last asset already exceeded the value, the selection went one too
    // far. For 10,000, the choice 4,000, 700, 9,000 passes: 4,700 is not above it and 13,700 is.
    const std::vector<TradeablePtr> allButLast(chosen.begin(), chosen.end() - 1);
    EXPECT_LE(ValueOf(allButLast), tradeValue);
    // A sum that stays at or below the value is fine only when one of the two cuts ended the
    // selection.
    EXPECT_TRUE(ValueOf(chosen) > tradeValue ||
                chosen.size() == static_cast<size_t>(AITrader::kMaximumAssetsPerSide) ||
                chosen.size() == available);
}

// --- Selection ---

TEST(AITraderSelection, TakesTheShortestPrefixThatExceedsTheValue) {
    struct Case {
        size_t assets;
        int tradeValue;
        size_t chosen;
    };
    const Case cases[] = {
        {10, 2500, 3},                   // 3,000 is the first sum above 2,500
        {10, 2999, 3},   {10, 3000, 4},  // the sum must exceed, not reach, the value
        {10, 100000, 5},                 // five assets at most
        {3, 100000, 3},                  // all of them when they run out first
        {0, 100, 0},     {4, 0, 1},
    };
    const AITrader trader;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.assets << " assets for " << c.tradeValue);
        // Equal values make the size independent of the random order: whichever assets come first,
        // three of them sum to 3,000. With a value of 0 one asset is still taken, because an empty
        // sum of 0 does not exceed 0.
        const std::vector<TradeablePtr> pool = Assets(std::vector<int>(c.assets, 1000));
        const std::vector<TradeablePtr> chosen = trader.GenerateOffer(c.tradeValue, pool);
        EXPECT_EQ(chosen.size(), c.chosen);
        EXPECT_THAT(chosen, IsSubsetOf(pool));
    }
}

TEST(AITraderSelection, OrderIsRandomAndTheCallersListKeepsItsOrder) {
    const std::vector<TradeablePtr> pool = Assets({9000, 200, 4000, 16000, 700, 2500, 12000, 50});
    // Copies the pointers in their order, for the comparison after all the draws.
    const std::vector<TradeablePtr> original = pool;
    const AITrader trader;
    std::set<TradeablePtr> firstChosen;
    for (int draw = 0; draw < 60; ++draw) {
        const std::vector<TradeablePtr> chosen = trader.GenerateOffer(10000, pool);
        ExpectShortestPrefix(chosen, 10000, pool.size());
        firstChosen.insert(chosen.front());
    }
    EXPECT_EQ(pool, original);
    // A fixed order would put a single asset in the set. At least five of the eight must have come
    // first in the 60 draws.
    EXPECT_GT(firstChosen.size(), 4u);
}

// --- One offer ---

TEST(AITraderOffer, IsAttachedToTheFirstRequestedAssetAndPaysAroundItsValue) {
    TradingScene trade;
    const TeamPtr user = trade.Team(kUserTeamID);
    const TeamPtr offering = trade.Team(2);
    std::vector<TradeablePtr> received;
    // Picks and players announce offers through separate events. Both feed one list, so the test
    // need not know which kind the first requested asset is. The list is declared before the
    // subscriptions and so outlives them, which matters because the lambdas hold it by reference.
    engine::Subscription pickOffers = DraftPick::OnTradeOfferReceived.Subscribe(
        [&received](const TradeablePtr& asset) { received.push_back(asset); });
    engine::Subscription playerOffers = Player::OnTradeOfferReceived.Subscribe(
        [&received](const PlayerPtr& asset) { received.push_back(asset); });
    const AITrader trader;

    for (int draw = 0; draw < 30; ++draw) {
        SCOPED_TRACE(draw);
        // Offers of the previous draw must go, or the counts of exactly one below would fail from
        // the second draw on.
        for (const TradeablePtr& asset : user->GetTradeAssets()) {
            asset->RemoveTradeOffers();
        }
        received.clear();
        // A new capture for each draw, so the log line found below belongs to this offer.
        engine::LogCapture log;
        const TradeOfferPtr offer =
            trader.GenerateOffer(user->GetTradeAssets(), 2, 30000, offering->GetTradeAssets());

        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->GetOfferingTeamID(), 2);
        const auto assets = offer->GetAssets(*user, *offering);
        ASSERT_TRUE(assets.has_value());
        const auto& [requested, offered] = *assets;
        // The offer is resolved against both teams. Equal sizes show that no asset it names was
        // lost on the way.
        ASSERT_EQ(requested.size(), offer->GetIncludedTeammates().size());
        ASSERT_EQ(offered.size(), offer->GetTradeAssetsOffered().size());
        ExpectShortestPrefix(requested, 30000, user->GetTradeAssets().size());
        // Offered: the shortest prefix above a target of half to 1.1 times the value asked for.
        const float total = static_cast<float>(ValueOf(requested));
        const std::vector<TradeablePtr> allButLast(offered.begin(), offered.end() - 1);
        // The drawn target is unknown here, so each check uses the end of the range that must hold
        // for any target. With 32,000 requested, the offer without its last asset may not exceed
        // 35,200, and the whole offer must exceed 16,000 unless a cut ended it.
        EXPECT_LE(ValueOf(allButLast), std::nearbyint(total * 1.1f));
        EXPECT_TRUE(ValueOf(offered) > std::nearbyint(total * 0.5f) ||
                    offered.size() == static_cast<size_t>(AITrader::kMaximumAssetsPerSide) ||
                    offered.size() == offering->GetTradeAssets().size());
        // Only the first requested asset holds the offer.
        EXPECT_THAT(received, ElementsAre(requested.front()));
        // The total over the whole team is one as well, so the other requested assets hold no copy
        // of the offer.
        EXPECT_EQ(user->GetAllTradeOffers().size(), 1u);
        EXPECT_EQ(OfferCount(*requested.front()), 1u);
        EXPECT_TRUE(log.Contains("Generated trade offer with " + std::to_string(offered.size()) +
                                 " assets offered"));
    }
}

// The offering team asks back between half and 1.1 times the value it requests, both ends
// reached. It is seen through the selection: with five offered assets of value v, the offer takes
// the assets until their sum exceeds the target, so the count tells on which side of a multiple
// of v the target fell. Each probe puts such a multiple just inside or just outside an end.
TEST(AITraderOffer, TheTargetRunsFromHalfTo1Point1TimesTheValueRequested) {
    constexpr int kRequested = 10'000;  // the target runs from 5,000 to 11,000
    constexpr int kDraws = 3000;
    struct Probe {
        const char* name;
        int step;          // the value of each of the five offered assets
        size_t count;      // an offer of this many assets ...
        bool happens;      // ... is made, or never
    };
    const Probe probes[] = {
        // One asset of 4,999 only ever meets a target below 4,999.
        {"nothing below half", 4'999, 1, false},
        // One asset of 5,050 suffices for a target of 5,000 to 5,049.
        {"as low as half", 5'050, 1, true},
        // Four assets of 2,751 make 11,004, more than any target.
        {"nothing above 1.1 times", 2'751, 5, false},
        // Four assets of 2,738 make 10,952, short of a target of 10,952 to 11,000.
        {"as high as 1.1 times", 2'738, 5, true},
    };
    engine::Random::Seed(41);
    const AITrader trader;
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.name);
        int seen = 0;
        for (int draw = 0; draw < kDraws; ++draw) {
            const TradeOfferPtr offer = trader.GenerateOffer(
                Assets({kRequested}), 2, 0, Assets(std::vector<int>(5, probe.step)));
            ASSERT_NE(offer, nullptr);
            seen += offer->GetTradeAssetsOffered().size() == probe.count ? 1 : 0;
        }
        if (probe.happens) {
            EXPECT_GT(seen, 0);
        } else {
            EXPECT_EQ(seen, 0);
        }
    }
}

// Either empty side gives a null offer, and the refused call leaves nothing attached to the user's
// assets.
TEST(AITraderOffer, NoOfferWithoutAssetsOnEitherSide) {
    const std::vector<TradeablePtr> userAssets = Assets({5000, 8000});
    const AITrader trader;
    EXPECT_EQ(trader.GenerateOffer(userAssets, 2, 10000, {}), nullptr);
    EXPECT_EQ(trader.GenerateOffer({}, 2, 10000, Assets({5000})), nullptr);
    for (const TradeablePtr& asset : userAssets) {
        EXPECT_EQ(OfferCount(*asset), 0u);
    }
}

// --- Offers after an advance ---

class AITraderAdvance : public ::testing::Test {
protected:
    // Every offer the user holds goes; then `held` offers of team 1 wait on his first pick.
    void HoldOffers(int held) {
        for (const TradeablePtr& asset : trade.Team(kUserTeamID)->GetTradeAssets()) {
            asset->RemoveTradeOffers();
        }
        for (int i = 0; i < held; ++i) {
            // Each one is a separate offer with only its team set, since these tests count offers
            // and never resolve their assets.
            trade.PickOf(kUserTeamID, 0)->AddTradeOffer(std::make_shared<TradeOffer>(1));
        }
    }
    int HeldOffers() const {
        return static_cast<int>(trade.Team(kUserTeamID)->GetAllTradeOffers().size());
    }

    // Five teams have ids 0 to 4. GoogleTest builds the fixture anew for each test, so no offers
    // carry over between tests.
    TradingScene trade{5};
};

TEST_F(AITraderAdvance, TwentyFiveHeldOffersGetNoMore) {
    for (int advance = 0; advance < 20; ++advance) {
        HoldOffers(25);
        trade.trading->GenerateTradeForPlayer(SeasonStage::RegularSeason, advance + 1);
        EXPECT_EQ(HeldOffers(), 25);
    }
}

// With 24 held, an advance may end at 26: the limit of 25 decides whether offers are made at all,
// and does not trim the one or two that follow. Both counts must turn up within the 40 advances.
TEST_F(AITraderAdvance, TwentyFourHeldOffersGetOneOrTwoMore) {
    std::set<int> added;
    for (int advance = 0; advance < 40; ++advance) {
        HoldOffers(24);
        trade.trading->GenerateTradeForPlayer(SeasonStage::Playoffs, advance + 1);
        added.insert(HeldOffers() - 24);
    }
    EXPECT_THAT(added, UnorderedElementsAre(1, 2));
}

TEST_F(AITraderAdvance, OffersComeFromOtherTeamsBelowTheHighestID) {
    std::set<int> offeringTeams;
    for (int advance = 0; advance < 100; ++advance) {
        // Starting from none keeps the user below the limit, so every advance can add offers and
        // the set gathers their teams.
        HoldOffers(0);
        trade.trading->GenerateTradeForPlayer(SeasonStage::OffSeason, advance + 1);
        for (const TradeOfferEntry& entry : trade.Team(kUserTeamID)->GetAllTradeOffers()) {
            offeringTeams.insert(entry.first->GetOfferingTeamID());
        }
    }
    // Five teams: ids 0 to 3 are drawn, and the user's team 0 makes him no offer.
    EXPECT_THAT(offeringTeams, UnorderedElementsAre(1, 2, 3));
}

TEST_F(AITraderAdvance, TeamsWithoutAssetsMakeNoOffer) {
    for (int id = 1; id < 5; ++id) {
        const TeamPtr team = trade.Team(id);
        // The loop walks a copy of the roster, because RemovePlayer changes the team's players
        // while it runs.
        for (const PlayerPtr& player : PlayerList(team->GetPlayersFromTeam())) {
            team->RemovePlayer(player);
        }
        // Picks are trade assets too, so a team without players could still make an offer until
        // they are gone.
        team->RemoveDraftPicksAndTradeOffers();
    }
    for (int advance = 0; advance < 10; ++advance) {
        trade.trading->GenerateTradeForPlayer(SeasonStage::RegularSeason, advance + 1);
    }
    EXPECT_EQ(HeldOffers(), 0);
}

TEST(AITraderPlay, EveryAdvanceOfTheGameBringsOffers) {
    testing::PlayScene play(
        testing::PlayConfig(4, 7, std::make_shared<testing::ScriptedSimulator>()));
    play.ReadLeague(30);
    play.StartGame(29);
    const TeamPtr user = play.League().GetTeam(29);
    ASSERT_TRUE(user->GetAllTradeOffers().empty());

    play.Advance();

    const std::vector<TradeOfferEntry> offers = user->GetAllTradeOffers();
    EXPECT_GE(offers.size(), 1u);
    EXPECT_LE(offers.size(), 2u);
    for (const TradeOfferEntry& entry : offers) {
        EXPECT_LT(entry.first->GetOfferingTeamID(), 29);
    }
}

// --- On demand ---

TEST(AITraderOnDemand, CounterOffersComeFromTheSideAsked) {
    TradingScene trade;
    trade.PlayerOf(kUserTeamID, 0)->AddToTrade(kUserTeamID);
    trade.PickOf(1, 1)->AddToTrade(1);
    // The partner's counter offer has to outweigh this side, so its value is the one given to the
    // prefix check.
    const int userValue = ValueOf(trade.trading->GetTeamATradingAssets());

    const auto fromPartner = trade.trading->GetOffer(1);
    ASSERT_TRUE(fromPartner.has_value());
    ExpectShortestPrefix(*fromPartner, userValue, trade.Team(1)->GetTradeAssets().size());
    EXPECT_THAT(*fromPartner, IsSubsetOf(trade.Team(1)->GetTradeAssets()));

    const auto fromUser = trade.trading->GetOffer(0);
    ASSERT_TRUE(fromUser.has_value());
    EXPECT_THAT(*fromUser, IsSubsetOf(trade.Team(kUserTeamID)->GetTradeAssets()));

    // Only the two sides of the open trade can be asked; for anything else the result is empty.
    EXPECT_FALSE(trade.trading->GetOffer(2).has_value());

    trade.trading->DebugCounterOffer();
    EXPECT_THAT(trade.trading->GetTeamBTradingAssets(),
                IsSubsetOf(trade.Team(1)->GetTradeAssets()));
    // An empty list is a subset of anything, so the check above proves something only together
    // with this one.
    EXPECT_FALSE(trade.trading->GetTeamBTradingAssets().empty());
}

TEST(AITraderOnDemand, RandomTradeOffersTheFirstPlayerAndPickToAnotherTeam) {
    TradingScene trade(5);
    const TeamPtr user = trade.Team(kUserTeamID);
    for (int draw = 0; draw < 20; ++draw) {
        trade.trading->GenerateRandomAITrade();

        // Exactly these two assets, in this order, after every draw: what an earlier draw put on
        // the user's side must not pile up.
        EXPECT_THAT(trade.trading->GetTeamATradingAssets(),
                    ElementsAre(user->GetPlayersFromTeam().front(), user->GetDraftPicks().front()));
        const int partner = trade.trading->GetTeamBID();
        EXPECT_NE(partner, kUserTeamID);
        // Of the ids 0 to 4 the highest is not drawn here either, as with the offers after an
        // advance.
        EXPECT_LE(partner, 3);
        EXPECT_FALSE(trade.trading->GetTeamBTradingAssets().empty());
        // Checked against the current partner, so assets left over from another partner of an
        // earlier draw would fail.
        EXPECT_THAT(trade.trading->GetTeamBTradingAssets(),
                    IsSubsetOf(trade.Team(partner)->GetTradeAssets()));
    }
}

}  // namespace
}  // namespace cw
