/*
 * Tests how the trading system builds a two-sided trade and judges it for the partner. Assets
 * enter through AddAssetToTrade or by announcing themselves with AddToTrade, and leave through a
 * raised removal or ClearTrades; the button, bar fill, text and log line are then read back. The
 * judge looks at the partner's payroll and at the value sent against the value received, and a
 * payroll refusal takes precedence. Each test builds its own TradingScene, in which the user is
 * team 0, and a recorder listens to the system's static events where the order or number of raises
 * matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "model/Contract.h"
#include "model/Player.h"
#include "model/Team.h"
#include "offseason/ContractNegotiationsSystem.h"
#include "offseason/DraftPick.h"
#include "offseason/StaffMember.h"
#include "offseason/TradingSystem.h"
#include "offseason/TradingTestFixture.h"

namespace cw {
namespace {

using testing::Asset;
using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::IsEmpty;
using testing::kTestSalaryCap;
using testing::kUserTeamID;
using testing::TradingScene;

// A team ID, not a side index. The two happen to agree here, as the user is team 0 on side 0 and
// this partner is team 1 on side 1, but a partner from team 2 or 3 is still on side 1.
constexpr int kPartner = 1;

// Records every raise of the trading system's side updates.
struct SideUpdate {
    // The side: 0 for the user, 1 for the partner, whichever team that is.
    int teamIndex;
    int teamID;
    std::vector<TradeablePtr> assets;
    // True when an asset was added, false after ClearTrades(false).
    bool reloadScreen;
};

class SideUpdateRecorder {
public:
    // The events are static, so a recorder needs no scene to subscribe. Tests create it after
    // their set-up when they want to count only what follows.
    SideUpdateRecorder()
        : _updates(TradingSystem::OnAssetsUpdated.Subscribe(
              [this](int index, int teamID, const std::vector<TradeablePtr>& assets, bool reload) {
                  raised.push_back({index, teamID, assets, reload});
              })),
          _completed(TradingSystem::OnTradeCompleted.Subscribe([this] { ++completed; })) {}

    // Declared ahead of the subscriptions, as is the counter, so both exist before a callback can
    // write to them.
    std::vector<SideUpdate> raised;
    int completed = 0;

private:
    engine::Subscription _updates;
    engine::Subscription _completed;
};

// The partner's side first, so that the partner is known whenever the trade is judged.
void PutOnSides(TradingSystem& trading, const std::vector<int>& sent,
                const std::vector<int>& received) {
    // The position goes into the ID, so two assets of equal value still have different IDs.
    for (size_t i = 0; i < received.size(); ++i) {
        trading.AddAssetToTrade(kPartner, Asset("received " + std::to_string(i), received[i]));
    }
    for (size_t i = 0; i < sent.size(); ++i) {
        trading.AddAssetToTrade(kUserTeamID, Asset("sent " + std::to_string(i), sent[i]));
    }
}

// The judge's log line for the trade as it stands: the last one written.
std::string LastVerdictLine(const engine::LogCapture& log) {
    // Adding assets one at a time leaves several verdicts in the log, and earlier ones may differ
    // from the final one. Other log lines are skipped, and the result is empty when no verdict was
    // written.
    std::string last;
    for (const engine::LogLine& line : log.Lines()) {
        if (line.text == "Will accept!" || line.text == "Salary cap issues" ||
            line.text == "Trade value issues") {
            last = line.text;
        }
    }
    return last;
}

// This and the two helpers below spell out the default wording with the team name in its colour
// tags; they do not fit a test that calls SetVerdictStrings.
std::string WillAccept(const std::string& team) {
    return "<color=#FF9900>" + team + "</color> will accept this trade";
}
std::string TooLow(const std::string& team) {
    return "<color=#FF9900>" + team + "</color> wants more value in return";
}
std::string OverCap(const std::string& team) {
    return "<color=#FF9900>" + team + "</color> cannot take on that much salary";
}

// --- The judge ---

TEST(TradingJudge, ValueTestWithAndWithoutANegotiator) {
    // The same trade, 20000 for 24000, is judged in every case. Only a BetterTrades negotiator
    // changes the outcome: 20000 times 1.2 is 24000, and matching the received value is enough.
    struct Case {
        const char* name;
        std::optional<BoostType> negotiator;
        bool accepted;
        float fill;
    };
    const Case cases[] = {
        {"no staff system", std::nullopt, false, 20000.0f / 24000.0f},
        {"better trades 1.2", BoostType::BetterTrades, true, 1.0f},
        {"a negotiator who lowers salaries", BoostType::LowerSalary, false, 20000.0f / 24000.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TradingScene trade;
        // Without a negotiator no staff member is hired at all, which covers the judge's path with
        // no boost to apply.
        if (c.negotiator) {
            trade.HireNegotiator(1.2f, *c.negotiator);
        }
        engine::LogCapture log;
        PutOnSides(*trade.trading, {12000, 8000}, {24000});

        EXPECT_EQ(trade.trading->IsConfirmTradeButtonEnabled(), c.accepted);
        EXPECT_THAT(trade.trading->GetTradeWillingnessFill(), FloatEq(c.fill));
        EXPECT_EQ(trade.trading->GetVerdictText(),
                  c.accepted ? WillAccept("Team 1") : TooLow("Team 1"));
        EXPECT_EQ(LastVerdictLine(log), c.accepted ? "Will accept!" : "Trade value issues");
    }
}

TEST(TradingJudge, PickValuesFeedTheJudge) {
    TradingScene trade;
    // Turns an overall place from 1 to 60 into round and number: 30 gives round 1 number 30, 31
    // gives round 2 number 1, and 60 gives round 2 number 30.
    const auto pick = [](int overall) {
        return std::make_shared<DraftPick>(overall > 30 ? 2 : 1, (overall - 1) % 30 + 1);
    };
    // These anchor the table below: the value drops by 450 a place, from 27000 for the first pick
    // to 450 for the sixtieth. Picks 59 and 60 are thus worth 900 + 450 = 1350, exactly the worth
    // of pick 58, and the tie is accepted.
    ASSERT_EQ(pick(1)->CalculateTradeValue(), 27000);
    ASSERT_EQ(pick(2)->CalculateTradeValue(), 26550);
    ASSERT_EQ(pick(60)->CalculateTradeValue(), 450);

    struct Case {
        std::vector<int> sent;
        std::vector<int> received;
        bool accepted;
        float fill;
    };
    const Case cases[] = {
        {{1}, {2}, true, 1.0f},
        {{2}, {1}, false, 26550.0f / 27000.0f},
        {{59, 60}, {58}, true, 1.0f},
        {{60}, {59}, false, 0.5f},
        {{31, 32}, {1, 2}, false, (13500.0f + 13050.0f) / 53550.0f},
    };
    for (const Case& c : cases) {
        // One scene serves all the cases, so both sides must be emptied or the picks of the
        // previous case would count again.
        trade.trading->ClearTrades(false);
        for (int overall : c.sent) {
            trade.trading->AddAssetToTrade(kUserTeamID, pick(overall));
        }
        for (int overall : c.received) {
            trade.trading->AddAssetToTrade(kPartner, pick(overall));
        }
        SCOPED_TRACE(::testing::PrintToString(c.sent) + " for " +
                     ::testing::PrintToString(c.received));
        // The user's picks went in first here, unlike in PutOnSides, so the verdict is read only
        // once both sides are filled.
        EXPECT_EQ(trade.trading->IsConfirmTradeButtonEnabled(), c.accepted);
        EXPECT_THAT(trade.trading->GetTradeWillingnessFill(), FloatEq(c.fill));
    }
}

// The partner holds three players at 1,000,000. The user sends a player paid `sentSalary` and a
// valuable asset, and receives one of the partner's players, so only the payroll can refuse.
// The partner is held to the configured cap whatever increase the user has bought; the user's
// own cap, which contract talks and the pre-season checklist hold his payroll to, keeps it.
TEST(TradingJudge, PartnerPayrollMustStayStrictlyUnderTheConfiguredCap) {
    struct Case {
        float salaryCapIncrease;
        int64_t partnerPayrollAfter;
        bool accepted;
        bool usersPayrollAtTheRaisedCapAllowed;
    };
    // A fifth more than the cap: 120,000,000, which matches the 0.2 increase used in the cases.
    const int64_t raised = kTestSalaryCap + kTestSalaryCap / 5;
    const Case cases[] = {
        {0.0f, kTestSalaryCap, false, false},
        {0.0f, kTestSalaryCap - 1, true, false},
        // The user's increase does not reach the partner ...
        {0.2f, kTestSalaryCap, false, true},
        {0.2f, kTestSalaryCap - 1, true, true},
        {0.2f, raised - 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "increase " << c.salaryCapIncrease << ", payroll "
                                          << c.partnerPayrollAfter);
        TradingScene trade;
        trade.game->SetSalaryCapIncrease(c.salaryCapIncrease, false);
        const PlayerPtr sent = trade.PlayerOf(kUserTeamID, 0);
        const PlayerPtr received = trade.PlayerOf(kPartner, 0);
        // Solves for the salary that brings the partner to the wanted payroll. He pays 3,000,000,
        // gives up a player at 1,000,000 and takes on this one, so a target of 100,000,000 needs
        // 98,000,000, which is refused; one less is accepted.
        const int64_t sentSalary = c.partnerPayrollAfter - 3'000'000 + 1'000'000;
        sent->SetContract(Contract::WithTerms(static_cast<int>(sentSalary), 2));
        engine::LogCapture log;
        trade.trading->AddAssetToTrade(kPartner, received);
        // Worth so much that the value test passes, and it carries no salary, so it leaves the
        // payroll sum above untouched.
        trade.trading->AddAssetToTrade(kUserTeamID, Asset("sweetener", 10'000'000));
        // Added last, so that the final verdict in the log is the one that includes his salary.
        trade.trading->AddAssetToTrade(kUserTeamID, sent);

        EXPECT_EQ(trade.trading->IsConfirmTradeButtonEnabled(), c.accepted);
        EXPECT_EQ(trade.trading->GetVerdictText(),
                  c.accepted ? WillAccept("Team 1") : OverCap("Team 1"));
        EXPECT_EQ(LastVerdictLine(log), c.accepted ? "Will accept!" : "Salary cap issues");
        // ... while the user's side keeps it.
        EXPECT_EQ(trade.play.Context().Contracts().IsWithinSalaryCap(static_cast<int>(raised)),
                  c.usersPayrollAtTheRaisedCapAllowed);
        // The user may stand exactly at the cap, whereas the partner is refused at that same
        // figure.
        EXPECT_TRUE(trade.play.Context().Contracts().IsWithinSalaryCap(kTestSalaryCap));
    }
}

TEST(TradingJudge, SalaryCapRefusalFillsByValueAndOnlyThePartnersPayrollCounts) {
    TradingScene trade;
    // The user takes on far more than the cap: his payroll is not tested.
    const PlayerPtr expensive = trade.PlayerOf(kPartner, 0);
    // Twice the cap goes to the user's payroll, and the partner's falls to 2,000,000, so the trade
    // is accepted.
    expensive->SetContract(Contract::WithTerms(kTestSalaryCap * 2, 2));
    trade.trading->AddAssetToTrade(kPartner, expensive);
    trade.trading->AddAssetToTrade(kUserTeamID, Asset("sweetener", 10'000'000));
    EXPECT_TRUE(trade.trading->IsConfirmTradeButtonEnabled());

    // The partner is now over the cap: even a pick, which carries no salary, is refused, and the
    // bar shows sent over received by value.
    trade.trading->ClearTrades(false);
    // This is the same front player as before, now paid the whole cap. With his two teammates the
    // partner stands at 102,000,000 before anything is traded.
    trade.Team(kPartner)->GetPlayersFromTeam().front()->SetContract(
        Contract::WithTerms(kTestSalaryCap, 2));
    const DraftPickPtr sentPick = trade.PickOf(kUserTeamID, 1);
    const DraftPickPtr receivedPick = trade.PickOf(kPartner, 0);
    trade.trading->AddAssetToTrade(kUserTeamID, sentPick);
    trade.trading->AddAssetToTrade(kPartner, receivedPick);
    EXPECT_FALSE(trade.trading->IsConfirmTradeButtonEnabled());
    // The trade also falls short by value, a second-round pick against the second pick overall,
    // yet the cap text is shown: the payroll refusal wins over the value refusal.
    EXPECT_EQ(trade.trading->GetVerdictText(), OverCap("Team 1"));
    EXPECT_THAT(trade.trading->GetTradeWillingnessFill(),
                FloatEq(static_cast<float>(sentPick->CalculateTradeValue()) /
                        static_cast<float>(receivedPick->CalculateTradeValue())));
}

TEST(TradingJudge, VerdictTextsNameThePartnerWhereverTheTokenStands) {
    TradingScene trade;
    // The arguments are the texts for too little value, for the salary cap and for acceptance, in
    // that order. The first holds the token twice, so replacing one occurrence would not pass.
    trade.trading->SetVerdictStrings("{{TEAMNAME}} says no, {{TEAMNAME}} wants more",
                                     "Over the cap", "<size=75%>Deal with {{TEAMNAME}}");
    PutOnSides(*trade.trading, {100}, {200});
    EXPECT_EQ(trade.trading->GetVerdictText(), "Team 1 says no, Team 1 wants more");
    // A third team's asset replaces the partner's side, so 100 is now sent for 50 and the
    // acceptance text names Team 2.
    trade.trading->AddAssetToTrade(2, Asset("from team 2", 50));
    EXPECT_EQ(trade.trading->GetVerdictText(), "<size=75%>Deal with Team 2");
}

TEST(TradingJudge, AnEmptyTradeCannotBeConfirmed) {
    TradingScene trade;
    PutOnSides(*trade.trading, {}, {100});
    // Emptying the sides must also reset the verdict left by the 100 asked for nothing just
    // before.
    trade.trading->ClearTrades(false);
    EXPECT_FALSE(trade.trading->IsConfirmTradeButtonEnabled());
    EXPECT_EQ(trade.trading->GetVerdictText(), "");
    EXPECT_EQ(trade.trading->GetTradeWillingnessFill(), 0.0f);

    // Giving something for nothing is acceptable to a partner under the cap.
    PutOnSides(*trade.trading, {100}, {});
    EXPECT_TRUE(trade.trading->IsConfirmTradeButtonEnabled());
    EXPECT_EQ(trade.trading->GetTradeWillingnessFill(), 1.0f);
}

// --- Building the trade ---

TEST(TradingBuild, AssetsAnnouncedByPlayersAndPicksLandOnTheirSide) {
    TradingScene trade;
    SideUpdateRecorder updates;
    EXPECT_EQ(trade.trading->GetTeamBID(), TradingSystem::kInitialPartnerTeamID);

    // A player announces his own team whatever he is given; a pick the team it is given.
    const PlayerPtr partnerPlayer = trade.PlayerOf(2, 0);
    // The ID passed in is the user's, yet the player ends up on the partner's side, because he
    // goes by his own team.
    partnerPlayer->AddToTrade(kUserTeamID);
    const DraftPickPtr userPick = trade.PickOf(kUserTeamID, 0);
    userPick->AddToTrade(kUserTeamID);

    EXPECT_EQ(trade.trading->GetTeamAID(), kUserTeamID);
    EXPECT_EQ(trade.trading->GetTeamBID(), 2);
    EXPECT_THAT(trade.trading->GetTeamATradingAssets(), ElementsAre(userPick));
    EXPECT_THAT(trade.trading->GetTeamBTradingAssets(), ElementsAre(partnerPlayer));
    // Each of the two adds raises both sides, the user's first, so entries 2 and 3 describe the
    // finished trade. The size is asserted before they are indexed.
    ASSERT_EQ(updates.raised.size(), 4u);
    const SideUpdate& userSide = updates.raised[2];
    const SideUpdate& partnerSide = updates.raised[3];
    EXPECT_EQ(userSide.teamIndex, 0);
    EXPECT_EQ(userSide.teamID, kUserTeamID);
    EXPECT_THAT(userSide.assets, ElementsAre(userPick));
    EXPECT_TRUE(userSide.reloadScreen);
    EXPECT_EQ(partnerSide.teamIndex, 1);
    EXPECT_EQ(partnerSide.teamID, 2);
    EXPECT_THAT(partnerSide.assets, ElementsAre(partnerPlayer));

    updates.raised.clear();
    trade.trading->ClearTrades(false);
    EXPECT_THAT(trade.trading->GetTeamATradingAssets(), IsEmpty());
    EXPECT_THAT(trade.trading->GetTeamBTradingAssets(), IsEmpty());
    // Clearing empties the sides but keeps the partner's ID.
    EXPECT_EQ(trade.trading->GetTeamBID(), 2);
    ASSERT_EQ(updates.raised.size(), 2u);
    EXPECT_FALSE(updates.raised[0].reloadScreen);
    EXPECT_FALSE(updates.raised[1].reloadScreen);
}

TEST(TradingBuild, AddingAnAssetAlreadyOnItsSideChangesNothing) {
    TradingScene trade;
    const PlayerPtr mine = trade.PlayerOf(kUserTeamID, 0);
    const PlayerPtr theirs = trade.PlayerOf(kPartner, 0);
    mine->AddToTrade(kUserTeamID);
    theirs->AddToTrade(kPartner);
    // Created after the first adds, so an empty record means that the repeated adds raised
    // nothing.
    SideUpdateRecorder updates;

    mine->AddToTrade(kUserTeamID);
    theirs->AddToTrade(kPartner);

    EXPECT_THAT(trade.trading->GetTeamATradingAssets(), ElementsAre(mine));
    EXPECT_THAT(trade.trading->GetTeamBTradingAssets(), ElementsAre(theirs));
    EXPECT_THAT(updates.raised, IsEmpty());
}

TEST(TradingBuild, AThirdTeamReplacesThePartnerSideAndKeepsTheUsersSide) {
    TradingScene trade;
    const PlayerPtr mine = trade.PlayerOf(kUserTeamID, 0);
    mine->AddToTrade(kUserTeamID);
    trade.PlayerOf(kPartner, 0)->AddToTrade(kPartner);
    trade.PickOf(kPartner, 0)->AddToTrade(kPartner);

    const PlayerPtr third = trade.PlayerOf(3, 1);
    // A trade has one partner at a time: both assets of team 1 go, the player as well as the pick,
    // and only the newcomer remains.
    third->AddToTrade(3);

    EXPECT_EQ(trade.trading->GetTeamBID(), 3);
    EXPECT_THAT(trade.trading->GetTeamBTradingAssets(), ElementsAre(third));
    EXPECT_THAT(trade.trading->GetTeamATradingAssets(), ElementsAre(mine));
}

TEST(TradingBuild, RemovingTheLastPartnerAssetEndsThePartnerSide) {
    TradingScene trade;
    trade.PlayerOf(kUserTeamID, 0)->AddToTrade(kUserTeamID);
    const PlayerPtr first = trade.PlayerOf(kPartner, 0);
    const DraftPickPtr second = trade.PickOf(kPartner, 1);
    first->AddToTrade(kPartner);
    second->AddToTrade(kPartner);
    SideUpdateRecorder updates;

    // The trade screen's remove control raises the side index with the asset.
    TeamAsset::OnRemoveFromTrade.Raise(1, first);
    EXPECT_THAT(trade.trading->GetTeamBTradingAssets(), ElementsAre(second));
    EXPECT_EQ(updates.completed, 0);

    TeamAsset::OnRemoveFromTrade.Raise(1, second);
    EXPECT_THAT(trade.trading->GetTeamBTradingAssets(), IsEmpty());
    // The completed event is raised although no trade was carried out; an emptied partner side is
    // enough. The first removal left an asset there and did not raise it.
    EXPECT_EQ(updates.completed, 1);
    EXPECT_FALSE(trade.trading->IsConfirmTradeButtonEnabled());
    EXPECT_EQ(trade.trading->GetVerdictText(), "");
    // The user's side is untouched and the partner is remembered.
    EXPECT_EQ(trade.trading->GetTeamATradingAssets().size(), 1u);
    EXPECT_EQ(trade.trading->GetTeamBID(), kPartner);
}

TEST(TradingBuild, RemovingFromTheUsersSide) {
    TradingScene trade;
    const PlayerPtr kept = trade.PlayerOf(kUserTeamID, 0);
    const PlayerPtr removed = trade.PlayerOf(kUserTeamID, 1);
    kept->AddToTrade(kUserTeamID);
    removed->AddToTrade(kUserTeamID);
    trade.PickOf(kPartner, 1)->AddToTrade(kPartner);
    SideUpdateRecorder updates;

    TeamAsset::OnRemoveFromTrade.Raise(0, removed);
    EXPECT_THAT(trade.trading->GetTeamATradingAssets(), ElementsAre(kept));
    // One removal updates both sides, although only the user's has changed.
    EXPECT_EQ(updates.raised.size(), 2u);
    EXPECT_EQ(updates.completed, 0);

    // A side number the screen never raises changes nothing.
    engine::LogCapture log;
    // Called directly, since the index is neither 0 nor 1. The asset is one that really is in the
    // trade, so its staying there shows that the index was refused.
    trade.trading->RemoveFromTrade(2, kept);
    EXPECT_THAT(trade.trading->GetTeamATradingAssets(), ElementsAre(kept));
    EXPECT_TRUE(log.Contains("No trade side 2"));
}

TEST(TradingBuild, StartNewTradeOpensTheTeamOverviewByID) {
    TradingScene trade;
    trade.trading->StartNewTrade();
    // Compared by canvas, so the one on top must be the very canvas registered under that key.
    EXPECT_EQ(trade.TopCanvas(), trade.Canvas(CanvasKey::TeamOverview));
    EXPECT_EQ(trade.trading->GetTeamAID(), kUserTeamID);
}

}  // namespace
}  // namespace cw
