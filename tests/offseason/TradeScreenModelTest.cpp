/*
 * Drives the trade screen's model against a running league and checks what the screen would show.
 * Assets enter a trade through their own AddToTrade, not through the model, so the tests also
 * cover the path from the trading system to the panels, the verdict and the canvas on top. Presses
 * then go the other way, from the model back to the trading system and the navigation. The fixture
 * starts the game before it builds the model, and each test begins with a trade that holds
 * nothing.
 */
#include "offseason/TradeScreenModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/ConfigManager.h"
#include "model/Contract.h"
#include "model/Player.h"
#include "model/Team.h"
#include "offseason/DraftPick.h"
#include "offseason/ITradeable.h"
#include "offseason/TradingSystem.h"
#include "persistence/LocalSaveManager.h"
#include "support/GameSceneFixture.h"
#include "ui/Navigation.h"

namespace cw {
namespace {

// The three IDs must differ and belong to the thirty teams that the fixture reads.
constexpr int kUserTeamID = 4;
constexpr int kPartnerID = 11;
constexpr int kThirdTeamID = 17;

// A new game of thirty teams with the trade screen's model listening, as in the game.
class TradeScreenModelTest : public ::testing::Test {
protected:
    TradeScreenModelTest()
        : play(testing::PlayConfig(4, 7, std::make_shared<testing::ScriptedSimulator>())) {
        play.ReadLeague(30);
        play.StartGame(kUserTeamID);
        // The model is built on the context of a game that has already started, and the counter
        // subscribes last, so it counts only changes made after the model's construction.
        model = std::make_unique<TradeScreenModel>(play.Scene().Context());
        changed = model->OnChanged.Subscribe([this] { ++redraws; });
    }

    TeamPtr Team(int id) { return play.League().GetTeam(id); }
    TradingSystem& Trading() { return play.Scene().Context().Trading(); }
    Navigation& Navigator() { return play.Scene().Navigator(); }
    // Gives nullopt when no canvas is open, so a comparison with a key fails instead of reading
    // through a null pointer.
    std::optional<CanvasKey> TopKey() {
        const ui::Canvas* top = Navigator().GetTopCanvas();
        return top != nullptr ? top->GetKey() : std::nullopt;
    }

    // The asset of the team with the highest or the lowest trade value.
    static TradeablePtr MostValuable(const TeamPtr& team) {
        // Kept in a local so that both iterators come from the same vector. The team must own at
        // least one asset, since the result is dereferenced unchecked; among equal values the
        // first one wins.
        std::vector<TradeablePtr> assets = team->GetTradeAssets();
        return *std::max_element(assets.begin(), assets.end(), ByValue);
    }
    static TradeablePtr LeastValuable(const TeamPtr& team) {
        std::vector<TradeablePtr> assets = team->GetTradeAssets();
        return *std::min_element(assets.begin(), assets.end(), ByValue);
    }
    static bool ByValue(const TradeablePtr& a, const TradeablePtr& b) {
        return a->CalculateTradeValue() < b->CalculateTradeValue();
    }

    // Members are destroyed in reverse order: the subscription ends before the model it listens
    // to, and the model goes before the scene whose context it was given.
    testing::PlayScene play;
    std::unique_ptr<TradeScreenModel> model;
    engine::Subscription changed;
    int redraws = 0;
};

TEST_F(TradeScreenModelTest, SlotsShowPlayersPicksAndEmptyPlaces) {
    const PlayerPtr player = Team(kUserTeamID)->GetPlayersFromTeam().front();
    // Set before the player joins the trade, so the slot is filled from these terms: the yearly
    // value first, then the length in years.
    player->SetContract(Contract::WithTerms(7'250'000, 3));
    const DraftPickPtr pick = Team(kUserTeamID)->GetDraftPicks().front();
    player->AddToTrade(kUserTeamID);
    pick->AddToTrade(kUserTeamID);

    // Slots fill in the order of adding, so the player lands in slot 0 and the pick in slot 1.
    const TradeSidePanel& panel = model->Panel(TradeScreenModel::kUserSide);
    EXPECT_EQ(panel.teamID, kUserTeamID);
    EXPECT_EQ(panel.teamName, Team(kUserTeamID)->GetTeamName());
    // The panel has its full number of slots even with two assets in the trade. The check is fatal
    // because the lines below index into the slots.
    ASSERT_EQ(panel.slots.size(), static_cast<size_t>(TradeScreenModel::kAssetSlots));

    const TradeAssetSlot& shown = panel.slots[0];
    EXPECT_EQ(shown.kind, TradeAssetSlot::Kind::Player);
    EXPECT_EQ(shown.name, player->GetFullName());
    EXPECT_EQ(shown.position, player->GetPosition());
    EXPECT_EQ(shown.rating, std::to_string(player->CalculateRatingForPosition()));
    EXPECT_EQ(shown.age, std::to_string(player->GetAge()));
    EXPECT_EQ(shown.portrait, player->GetPlayerPortrait());
    // 7,250,000 is 7.25 million and shows one decimal as 7.2M, so the half is not rounded up.
    EXPECT_EQ(shown.contractYearlyValue, "7.2M");
    EXPECT_EQ(shown.contractLength, "3 YRS");
    EXPECT_TRUE(shown.profileShown);

    const TradeAssetSlot& pickSlot = panel.slots[1];
    EXPECT_EQ(pickSlot.kind, TradeAssetSlot::Kind::Pick);
    EXPECT_EQ(pickSlot.pickNumber, pick->GetPickDataString());
    EXPECT_FALSE(pickSlot.profileShown);
    for (size_t i = 2; i < panel.slots.size(); ++i) {
        EXPECT_EQ(panel.slots[i].kind, TradeAssetSlot::Kind::Empty) << i;
        EXPECT_EQ(panel.slots[i].asset, nullptr) << i;
    }
    // Adding opens the trade screen over the menu.
    EXPECT_EQ(TopKey(), CanvasKey::Trade);
    EXPECT_GT(redraws, 0);
}

TEST_F(TradeScreenModelTest, AssetsBeyondTheSlotsAreNotShown) {
    const PlayerList players = Team(kPartnerID)->GetPlayersFromTeam();
    // With no more players than slots nothing would be cut off and the test would prove nothing,
    // so it stops here.
    ASSERT_GT(players.size(), static_cast<size_t>(TradeScreenModel::kAssetSlots));
    for (const PlayerPtr& player : players) {
        player->AddToTrade(kPartnerID);
    }
    const TradeSidePanel& panel = model->Panel(TradeScreenModel::kPartnerSide);
    for (int i = 0; i < TradeScreenModel::kAssetSlots; ++i) {
        EXPECT_EQ(panel.slots[static_cast<size_t>(i)].asset, players[static_cast<size_t>(i)]);
    }
    // Only the display is cut: the trade itself still holds every player that was added.
    EXPECT_EQ(Trading().GetTeamBTradingAssets().size(), players.size());
}

// The partner's verdict as the screen shows it: text, fill, its colour and the confirm control.
struct VerdictCase {
    const char* name;
    bool accepted;
    std::string_view verdict;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// VerdictCase. Without it a failing case would print as raw bytes.
void PrintTo(const VerdictCase& verdictCase, std::ostream* os) {
    *os << verdictCase.name;
}

class TradeVerdictTest : public TradeScreenModelTest,
                         public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(TradeVerdictTest, ShowsTheVerdictItsFillAndTheConfirmControl) {
    const std::string which = GetParam().name;
    TradeablePtr sent;
    TradeablePtr received;
    if (which == "accepted") {
        // The user's best asset for the partner's worst settles the value question, and the
        // contract of 1 a year keeps the salary from deciding the verdict.
        sent = MostValuable(Team(kUserTeamID));
        received = LeastValuable(Team(kPartnerID));
        if (const auto player = std::dynamic_pointer_cast<Player>(sent)) {
            player->SetContract(Contract::WithTerms(1, 1));
        }
    } else if (which == "value") {
        // The reverse exchange offers too little; the tiny contract again leaves value as the only
        // ground for refusal.
        sent = LeastValuable(Team(kUserTeamID));
        received = MostValuable(Team(kPartnerID));
        if (const auto player = std::dynamic_pointer_cast<Player>(sent)) {
            player->SetContract(Contract::WithTerms(1, 1));
        }
    } else {
        // One yearly salary as large as the partner's whole cap goes over in return for a draft
        // pick, so the cap decides.
        const PlayerPtr expensive = Team(kUserTeamID)->GetPlayersFromTeam().front();
        expensive->SetContract(
            Contract::WithTerms(static_cast<int>(Trading().GetPartnerSalaryCap()), 2));
        sent = expensive;
        received = Team(kPartnerID)->GetDraftPicks().front();
    }
    // Taken after the contracts are set, so that they describe the same assets the model is about
    // to judge.
    const int sentValue = sent->CalculateTradeValue();
    const int receivedValue = received->CalculateTradeValue();
    // Guards the premise of the two value cases. The salary case promises nothing about the
    // values, and its fill follows from whatever they are.
    if (which == "accepted") {
        ASSERT_GE(sentValue, receivedValue);
    } else if (which == "value") {
        ASSERT_LT(sentValue, receivedValue);
    }
    sent->AddToTrade(kUserTeamID);
    received->AddToTrade(kPartnerID);

    const std::string partnerName = Team(kPartnerID)->GetTeamName();
    // Puts the partner's name in place of the token. The token must be present, as replace throws
    // when find returns npos.
    std::string expected(GetParam().verdict);
    expected.replace(expected.find(TradingSystem::kTeamNameToken),
                     TradingSystem::kTeamNameToken.size(), partnerName);
    EXPECT_EQ(model->GetVerdictText(), expected);
    EXPECT_EQ(model->IsConfirmEnabled(), GetParam().accepted);
    EXPECT_EQ(model->GetFillColor(), GetParam().accepted ? TradeScreenModel::kAcceptFillColor
                                                         : TradeScreenModel::kRefuseFillColor);
    if (GetParam().accepted) {
        EXPECT_FLOAT_EQ(model->GetFill(), 1.0f);
    } else {
        // A refused trade fills by the share of the asked value that is offered: 30 against 40
        // gives 0.75. A salary refusal may offer more than is asked, and 60 against 40 is then
        // held at 1, still in the refusal colour. The casts prevent integer division.
        EXPECT_FLOAT_EQ(model->GetFill(), std::min(1.0f, static_cast<float>(sentValue) /
                                                             static_cast<float>(receivedValue)));
    }
    // The price is shown in refused cases too, so the text does not depend on the verdict.
    EXPECT_EQ(model->GetConfirmText(), "Confirm trade  1 <sprite name=\"Gem\">");
}

INSTANTIATE_TEST_SUITE_P(
    Verdicts, TradeVerdictTest,
    ::testing::Values(VerdictCase{"accepted", true, TradingSystem::kDefaultWillAcceptString},
                      VerdictCase{"value", false, TradingSystem::kDefaultTradeValueTooLowString},
                      VerdictCase{"salary", false, TradingSystem::kDefaultOverSalaryCapString}),
    [](const ::testing::TestParamInfo<VerdictCase>& info) { return std::string(info.param.name); });

TEST_F(TradeScreenModelTest, AThirdTeamsAssetReplacesThePartnersSide) {
    const PlayerPtr mine = Team(kUserTeamID)->GetPlayersFromTeam().front();
    mine->AddToTrade(kUserTeamID);
    // Two assets occupy slots 0 and 1, so the empty slot 1 checked below shows that the old side
    // was cleared and not just overwritten at the front.
    Team(kPartnerID)->GetPlayersFromTeam().front()->AddToTrade(kPartnerID);
    Team(kPartnerID)->GetDraftPicks().front()->AddToTrade(kPartnerID);
    EXPECT_EQ(model->Panel(TradeScreenModel::kPartnerSide).teamName,
              Team(kPartnerID)->GetTeamName());

    const DraftPickPtr third = Team(kThirdTeamID)->GetDraftPicks().front();
    // A trade has one partner at a time: an asset of another team drops those of the previous
    // partner, while the user's side stays as it is.
    third->AddToTrade(kThirdTeamID);

    const TradeSidePanel& partner = model->Panel(TradeScreenModel::kPartnerSide);
    EXPECT_EQ(partner.teamID, kThirdTeamID);
    EXPECT_EQ(partner.teamName, Team(kThirdTeamID)->GetTeamName());
    EXPECT_EQ(partner.slots[0].asset, third);
    EXPECT_EQ(partner.slots[1].kind, TradeAssetSlot::Kind::Empty);
    EXPECT_EQ(model->Panel(TradeScreenModel::kUserSide).slots[0].asset, mine);
    EXPECT_NE(model->GetVerdictText().find(Team(kThirdTeamID)->GetTeamName()), std::string::npos);
}

TEST_F(TradeScreenModelTest, RemovingThroughTheMenuAndEmptyingThePartnersSide) {
    const PlayerPtr mine = Team(kUserTeamID)->GetPlayersFromTeam().front();
    mine->AddToTrade(kUserTeamID);
    const PlayerPtr theirs = Team(kPartnerID)->GetPlayersFromTeam().front();
    theirs->AddToTrade(kPartnerID);

    model->PressAsset(TradeScreenModel::kPartnerSide, 0);
    EXPECT_TRUE(model->Panel(TradeScreenModel::kPartnerSide).slots[0].menuOpen);
    model->PressCloseMenu(TradeScreenModel::kPartnerSide, 0);
    EXPECT_FALSE(model->Panel(TradeScreenModel::kPartnerSide).slots[0].menuOpen);
    // An empty slot has no menu.
    model->PressAsset(TradeScreenModel::kPartnerSide, 3);
    EXPECT_FALSE(model->Panel(TradeScreenModel::kPartnerSide).slots[3].menuOpen);

    // The menu is opened again so that the removal has an open menu to close; the slot must not
    // keep it for the next asset.
    model->PressAsset(TradeScreenModel::kPartnerSide, 0);
    model->PressRemove(TradeScreenModel::kPartnerSide, 0);
    const TradeSidePanel& partner = model->Panel(TradeScreenModel::kPartnerSide);
    // Removing the partner's last asset also clears the team from the panel, which then reads -1
    // with an empty name. There is no verdict without a partner, even though the user's asset
    // still lies in the trade.
    EXPECT_EQ(partner.teamID, -1);
    EXPECT_EQ(partner.teamName, "");
    EXPECT_EQ(partner.slots[0].kind, TradeAssetSlot::Kind::Empty);
    EXPECT_FALSE(partner.slots[0].menuOpen);
    EXPECT_FALSE(model->IsConfirmEnabled());
    EXPECT_EQ(model->GetVerdictText(), "");
    EXPECT_TRUE(Trading().GetTeamBTradingAssets().empty());

    // Removal works without opening the slot's menu first.
    model->PressRemove(TradeScreenModel::kUserSide, 0);
    EXPECT_TRUE(Trading().GetTeamATradingAssets().empty());
    EXPECT_EQ(model->Panel(TradeScreenModel::kUserSide).slots[0].kind, TradeAssetSlot::Kind::Empty);
}

TEST_F(TradeScreenModelTest, AnEmptySlotOpensTheOverviewOrThePanelsRoster) {
    // Before the first trade no panel names a team.
    model->PressAdd(TradeScreenModel::kPartnerSide, 0);
    EXPECT_EQ(TopKey(), CanvasKey::TeamOverview);

    const DraftPickPtr pick = Team(kPartnerID)->GetDraftPicks().front();
    pick->AddToTrade(kPartnerID);
    // The pick has given the trade a partner, so the user's empty side now opens a roster as well,
    // although nothing was added to it.
    model->PressAdd(TradeScreenModel::kUserSide, 0);
    EXPECT_EQ(TopKey(), CanvasKey::Team);
    Navigator().CloseCanvas();
    // Slot 1 is the first free one, as the pick holds slot 0.
    model->PressAdd(TradeScreenModel::kPartnerSide, 1);
    EXPECT_EQ(TopKey(), CanvasKey::Team);
    Navigator().CloseCanvas();
    // An occupied slot takes no add.
    model->PressAdd(TradeScreenModel::kPartnerSide, 0);
    // Closing the roster brought the trade screen back, and the ignored press leaves it on top.
    EXPECT_EQ(TopKey(), CanvasKey::Trade);

    Team(kUserTeamID)->GetPlayersFromTeam().front()->AddToTrade(kUserTeamID);
    model->PressAsset(TradeScreenModel::kUserSide, 0);
    // Opening the profile also closes the slot's menu, as the last check shows.
    model->PressProfile(TradeScreenModel::kUserSide, 0);
    EXPECT_EQ(TopKey(), CanvasKey::Player);
    EXPECT_FALSE(model->Panel(TradeScreenModel::kUserSide).slots[0].menuOpen);
}

TEST_F(TradeScreenModelTest, AConfirmedTradeEmptiesBothSidesAndForgetsThePartner) {
    TradeablePtr sent = MostValuable(Team(kUserTeamID));
    TradeablePtr received = LeastValuable(Team(kPartnerID));
    if (const auto player = std::dynamic_pointer_cast<Player>(sent)) {
        // A sent player gets the smallest salary, as in the accepted verdict case, so that the
        // trade can be confirmed at all.
        player->SetContract(Contract::WithTerms(1, 1));
    }
    sent->AddToTrade(kUserTeamID);
    received->AddToTrade(kPartnerID);
    ASSERT_TRUE(model->IsConfirmEnabled());
    // Three gems make the price visible: confirming costs one and leaves two.
    play.Game().SetGems(3, false);

    model->PressConfirm();

    EXPECT_EQ(play.Game().GetGems(), 2);
    // Fetched after the confirmation, because the list has to reflect the new ownership.
    const std::vector<TradeablePtr> partnerAssets = Team(kPartnerID)->GetTradeAssets();
    EXPECT_NE(std::find(partnerAssets.begin(), partnerAssets.end(), sent), partnerAssets.end());
    EXPECT_EQ(model->Panel(TradeScreenModel::kPartnerSide).teamID, -1);
    EXPECT_EQ(model->Panel(TradeScreenModel::kUserSide).slots[0].kind, TradeAssetSlot::Kind::Empty);
    EXPECT_FALSE(model->IsConfirmEnabled());
    EXPECT_EQ(TopKey(), CanvasKey::Team);
}

TEST_F(TradeScreenModelTest, ALoadedGameLeavesNoTradeOfTheLeagueBefore) {
    Team(kUserTeamID)->GetPlayersFromTeam().front()->AddToTrade(kUserTeamID);
    Team(kPartnerID)->GetDraftPicks().front()->AddToTrade(kPartnerID);
    // Makes sure there is a trade to lose, or the empty slots below would say nothing.
    ASSERT_EQ(model->Panel(TradeScreenModel::kPartnerSide).slots[0].kind,
              TradeAssetSlot::Kind::Pick);

    // Raising the event directly stands in for loading a save: the listeners react as they would
    // to a load, while the league stays the same.
    LocalSaveManager::OnGameLoaded.Raise(play.Game().GetSeasonStage(),
                                         play.Game().GetCurrentWeek());

    EXPECT_TRUE(Trading().GetTeamATradingAssets().empty());
    EXPECT_TRUE(Trading().GetTeamBTradingAssets().empty());
    // Both panels are checked along with the trading system, since the model must refresh its
    // slots after the trade is cleared.
    for (int side = 0; side < 2; ++side) {
        for (const TradeAssetSlot& slot : model->Panel(side).slots) {
            EXPECT_EQ(slot.kind, TradeAssetSlot::Kind::Empty) << side;
        }
    }
    EXPECT_FALSE(Trading().GetWillAlwaysAccept());
}

}  // namespace
}  // namespace cw
