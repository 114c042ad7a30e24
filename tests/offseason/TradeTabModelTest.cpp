/*
 * Exercises the trade tab inside a running scene: offers are hung on the user's players or picks,
 * SetDetails gives the tab the user's team, and later flags and offers reach it without another
 * fill. Pressing a row hands its offer to the trading system, and the outcome is read back through
 * a trade screen model built on the same context. Since everything shares one scene, the fixture
 * first strips what start-up left behind, so that offer counts and row numbers begin at zero.
 */
#include "offseason/TradeTabModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/Contract.h"
#include "model/Extensions.h"
#include "model/Player.h"
#include "model/Team.h"
#include "offseason/DraftPick.h"
#include "offseason/TradeOffer.h"
#include "offseason/TradeScreenModel.h"
#include "offseason/TradingSystem.h"
#include "support/GameSceneFixture.h"
#include "ui/Navigation.h"

namespace cw {
namespace {

constexpr int kUserTeamID = 7;
constexpr int kOfferingTeamID = 2;

class TradeTabModelTest : public ::testing::Test {
protected:
    TradeTabModelTest()
        : play(testing::PlayConfig(4, 7, std::make_shared<testing::ScriptedSimulator>())) {
        play.ReadLeague(30);
        play.StartGame(kUserTeamID);
        // Both models are built after StartGame and from the same context, so a press on the tab
        // shows up on the screen without the test passing anything between them.
        tab = std::make_unique<TradeTabModel>(play.Scene().Context());
        screen = std::make_unique<TradeScreenModel>(play.Scene().Context());
        // Offers made so far by the start-up are not the test's.
        User()->RemoveDraftPicksAndTradeOffers();
        // Offers hang on players as well as on picks, and the tab counts both; one left over here
        // would shift the row numbers the tests rely on.
        for (const PlayerPtr& player : User()->GetPlayersFromTeam()) {
            player->RemoveTradeOffers();
        }
    }

    TeamPtr Team(int id) { return play.League().GetTeam(id); }
    TeamPtr User() { return Team(kUserTeamID); }
    // Empty both when no canvas is open and when the top one has no key, so a comparison with a
    // key simply fails.
    std::optional<CanvasKey> TopKey() {
        const ui::Canvas* top = play.Scene().Navigator().GetTopCanvas();
        return top != nullptr ? top->GetKey() : std::nullopt;
    }

    // An offer of the offering team's first player for the user's player `index`.
    TradeOfferPtr Offer(size_t index, int offeringTeamID = kOfferingTeamID) {
        auto offer = std::make_shared<TradeOffer>(offeringTeamID);
        const PlayerPtr asked = User()->GetPlayersFromTeam().at(index);
        offer->AddTeammate(*asked);
        // Offers from one team all give the same front player, so moving him affects every one of
        // them.
        offer->AddAsset(*Team(offeringTeamID)->GetPlayersFromTeam().front());
        // Hung last, because a tab that is already filled redraws at this point and must find both
        // assets in the offer.
        asked->AddTradeOffer(offer);
        return offer;
    }

    // Declared first and therefore destroyed last, after the two models built on its context.
    testing::PlayScene play;
    std::unique_ptr<TradeTabModel> tab;
    std::unique_ptr<TradeScreenModel> screen;
};

TEST_F(TradeTabModelTest, TheTradingBlockShowsTheFirstFiveFlaggedPlayers) {
    tab->SetDetails(User());
    EXPECT_TRUE(tab->GetTradingBlock().empty());
    EXPECT_TRUE(tab->IsNoPlayersTextShown());

    const PlayerList players = User()->GetPlayersFromTeam();
    ASSERT_GE(players.size(), 9u);
    PlayerList flagged;
    // Flags players 1, 2, 3, 5, 6, 7 and 8. The gaps at 0 and 4 prove that the block picks by flag
    // and not by place in the roster.
    for (size_t i = 1; i < 9; ++i) {
        if (i == 4) {
            continue;
        }
        players[i]->ToggleTradingBlockStatus();
        flagged.push_back(players[i]);
    }
    ASSERT_EQ(flagged.size(), 7u);
    // Each flag redraws the tab on its own, without a new fill of the menu.
    EXPECT_EQ(tab->GetTradingBlock(), PlayerList(flagged.begin(), flagged.begin() + 5));
    EXPECT_FALSE(tab->IsNoPlayersTextShown());
    // The second toggle clears the flag: players 1, 2, 3, 5, 6 become 2, 3, 5, 6, 7, the sixth
    // flagged player moving up.
    flagged.front()->ToggleTradingBlockStatus();
    EXPECT_EQ(tab->GetTradingBlock(), PlayerList(flagged.begin() + 1, flagged.begin() + 6));
}

TEST_F(TradeTabModelTest, TheOfferCountStopsAtNine) {
    tab->SetDetails(User());
    EXPECT_TRUE(tab->IsNoOffersTextShown());
    EXPECT_FALSE(tab->IsOfferCountShown());
    for (size_t i = 0; i < 9; ++i) {
        // Three offers land on each of the first three players, so nine is a sum over the roster.
        Offer(i % 3);
    }
    // Offers that arrive redraw the tab without a new fill of the menu.
    EXPECT_EQ(tab->GetOfferCountText(), "9");
    EXPECT_TRUE(tab->IsOfferCountShown());
    EXPECT_FALSE(tab->IsNoOffersTextShown());
    Offer(0);
    EXPECT_EQ(tab->GetOfferCountText(), "9+");
    // The limit of nine is one of wording; ten offers still fill ten rows.
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_TRUE(tab->IsOfferRowShown(i)) << i;
    }
    EXPECT_FALSE(tab->IsOfferRowShown(10));
}

TEST_F(TradeTabModelTest, AnOfferWhoseAssetsHaveLeftIsCountedButHidden) {
    Offer(0);
    const TradeOfferPtr gone = Offer(1);
    // The offered player leaves the offering team.
    const PlayerPtr offered = Team(kOfferingTeamID)->GetPlayersFromTeam().front();
    // Both offers give this player, so a single move hides both rows.
    Team(kOfferingTeamID)->RemovePlayer(offered);
    Team(20)->AddPlayer(offered);
    tab->SetDetails(User());
    // The count takes offers as they hang, while a row also needs the offered assets to be with
    // the offering team still.
    EXPECT_EQ(tab->GetOfferCountText(), "2");
    EXPECT_FALSE(tab->IsOfferRowShown(0));
    EXPECT_FALSE(tab->IsOfferRowShown(1));

    const TradeOfferPtr fresh = std::make_shared<TradeOffer>(3);
    const DraftPickPtr pick = std::make_shared<DraftPick>(1, 9);
    User()->AddDraftPick(pick);
    // The asset added first is the one the row names; the player added after it turns into "+
    // more".
    fresh->AddTeammate(*pick);
    fresh->AddTeammate(*User()->GetPlayersFromTeam().at(2));
    fresh->AddAsset(*Team(3)->GetPlayersFromTeam().front());
    pick->AddTradeOffer(fresh);
    // Picks come first in the list of offers.
    ASSERT_TRUE(tab->IsOfferRowShown(0));
    EXPECT_EQ(tab->GetOfferRows()[0].GetText(),
              Team(3)->GetTeamName() + " trade offer for pick #9 + more");
}

TEST_F(TradeTabModelTest, OpeningAnOfferLoadsItAcceptedOntoTheTradeScreen) {
    const TradeOfferPtr offer = Offer(0);
    tab->SetDetails(User());
    ASSERT_TRUE(tab->IsOfferRowShown(0));
    EXPECT_EQ(tab->GetOfferRows()[0].GetText(),
              Team(kOfferingTeamID)->GetTeamName() + " trade offer for " +
                  User()->GetPlayersFromTeam().at(0)->GetFullName());

    tab->PressOffer(0);

    EXPECT_EQ(TopKey(), CanvasKey::Trade);
    // The offer has left its asset, and the tab no longer lists it.
    EXPECT_TRUE(tab->IsNoOffersTextShown());
    EXPECT_EQ(screen->Panel(TradeScreenModel::kUserSide).slots[0].asset,
              User()->GetPlayersFromTeam().at(0));
    EXPECT_EQ(screen->Panel(TradeScreenModel::kPartnerSide).teamID, kOfferingTeamID);
    EXPECT_EQ(screen->Panel(TradeScreenModel::kPartnerSide).slots[0].asset,
              Team(kOfferingTeamID)->GetPlayersFromTeam().front());
    // Nobody compares the two players' values here: opening an offer makes the trading system
    // always accept, which gives the enabled button and the full bar.
    EXPECT_TRUE(screen->IsConfirmEnabled());
    EXPECT_FLOAT_EQ(screen->GetFill(), 1.0f);
    EXPECT_TRUE(play.Scene().Context().Trading().GetWillAlwaysAccept());
}

TEST_F(TradeTabModelTest, TurningAnOfferDownDropsItAloneAndMovesNothing) {
    const TradeOfferPtr kept = Offer(0);
    const TradeOfferPtr declined = Offer(1, 4);
    // An offer for two of the user's players hangs on both; turning it down takes it off both.
    const TradeOfferPtr twoAsked = Offer(2, 5);
    User()->GetPlayersFromTeam().at(3)->AddTradeOffer(twoAsked);
    twoAsked->AddTeammate(*User()->GetPlayersFromTeam().at(3));
    tab->SetDetails(User());
    // Three offers count as four, because the one asking for players 2 and 3 hangs in two places.
    ASSERT_EQ(tab->GetOfferCountText(), "4");
    const PlayerList rosterBefore = User()->GetPlayersFromTeam();

    // Gives the row that shows the offer, or the number of rows when none does. It is called
    // afresh before each press, since rows can move after a decline.
    const auto rowOf = [this](const TradeOfferPtr& offer) {
        for (size_t i = 0; i < tab->GetOfferRows().size(); ++i) {
            if (tab->IsOfferRowShown(i) && tab->GetOfferRows()[i].GetTradeOffer() == offer) {
                return i;
            }
        }
        return tab->GetOfferRows().size();
    };
    tab->PressDecline(rowOf(declined));
    EXPECT_EQ(tab->GetOfferCountText(), "3");
    EXPECT_EQ(rowOf(declined), tab->GetOfferRows().size());
    EXPECT_LT(rowOf(kept), tab->GetOfferRows().size());
    tab->PressDecline(rowOf(twoAsked));
    // One press takes the count from 3 to 1, as both places of the offer are cleared.
    EXPECT_EQ(tab->GetOfferCountText(), "1");
    for (const PlayerPtr& player : User()->GetPlayersFromTeam()) {
        // The list may be null, so it is tested before the walk.
        if (const std::vector<TradeOfferPtr>* offers = player->GetTradeOffers()) {
            for (const TradeOfferPtr& offer : *offers) {
                EXPECT_NE(offer, twoAsked);
                EXPECT_NE(offer, declined);
            }
        }
    }
    // No trade was opened and no player moved.
    EXPECT_EQ(User()->GetPlayersFromTeam(), rosterBefore);
    EXPECT_NE(TopKey(), CanvasKey::Trade);
    EXPECT_EQ(screen->Panel(TradeScreenModel::kPartnerSide).teamID, -1);
    // A row without an offer is only logged.
    tab->PressDecline(7);
    EXPECT_EQ(tab->GetOfferCountText(), "1");
}

TEST_F(TradeTabModelTest, BothSidesOfATradeShowTheirYearlySalaries) {
    const TradeOfferPtr offer = Offer(0);
    const PlayerPtr asked = User()->GetPlayersFromTeam().at(0);
    const PlayerPtr given = Team(kOfferingTeamID)->GetPlayersFromTeam().front();
    const DraftPickPtr pick = std::make_shared<DraftPick>(1, 4);
    // The pick must belong to the offering team, or the tab would hide the offer and there would
    // be no row to press.
    Team(kOfferingTeamID)->AddDraftPick(pick);
    offer->AddAsset(*pick);
    tab->SetDetails(User());
    tab->PressOffer(0);
    const TradeSidePanel& user = screen->Panel(TradeScreenModel::kUserSide);
    const TradeSidePanel& partner = screen->Panel(TradeScreenModel::kPartnerSide);
    EXPECT_EQ(user.salaryTotal, asked->GetContract().GetYearlySalary());
    // A pick carries no salary.
    EXPECT_EQ(partner.salaryTotal, given->GetContract().GetYearlySalary());
    EXPECT_EQ(partner.salaryText,
              "Salaries " + Extensions::ConvertToMonetaryString(partner.salaryTotal) + " a year");
    // With his player taken out, the partner's side holds the pick alone.
    const auto& slots = partner.slots;
    // The slot is searched for so that the test does not depend on whether the player or the pick
    // comes first.
    const auto held = std::find_if(slots.begin(), slots.end(), [&given](const TradeAssetSlot& slot) {
        return slot.asset == given;
    });
    ASSERT_NE(held, slots.end());
    screen->PressRemove(TradeScreenModel::kPartnerSide, static_cast<int>(held - slots.begin()));
    // The pick keeps the side in the trade but adds nothing to the total, and zero has its own
    // wording instead of an amount.
    EXPECT_EQ(screen->Panel(TradeScreenModel::kPartnerSide).salaryTotal, 0);
    EXPECT_EQ(screen->Panel(TradeScreenModel::kPartnerSide).salaryText, "No salaries");
}

TEST_F(TradeTabModelTest, ANewTradeStartsFromTheOverviewOfAllTeams) {
    tab->SetDetails(User());
    tab->PressStartNewTrade();
    EXPECT_EQ(TopKey(), CanvasKey::TeamOverview);
    tab->PressSearchPlayer();
    // The search canvas is checked only after the scene has come to rest.
    play.WaitUntilIdle();
    EXPECT_EQ(TopKey(), CanvasKey::PlayerSearch);
}

}  // namespace
}  // namespace cw
