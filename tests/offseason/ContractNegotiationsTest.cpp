/*
 * Checks the negotiation system with known curves: what a player demands, how an offer is judged,
 * what it does to the payroll, and what a signing changes. Most tests build a NegotiationWorld,
 * which puts chosen curves into a real game scene and records the two events the system raises. An
 * offer goes in as InitializeNegotiations, then salary, then length, and the answer comes back
 * through the recorded events. The signing tests go on to gems, rosters, contracts, screens and
 * logs. The last group loads the curves from text and runs the system without them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Config.h"
#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "model/Contract.h"
#include "model/Player.h"
#include "model/RecordsFixture.h"
#include "model/Team.h"
#include "model/Transactions.h"
#include "offseason/ContractNegotiationsSystem.h"
#include "offseason/StaffMember.h"
#include "offseason/StaffSystem.h"
#include "season/LeagueSystem.h"
#include "services/FakeAnalyticsService.h"
#include "services/Services.h"
#include "support/GameSceneFixture.h"
#include "ui/HeadlessCanvasSet.h"
#include "ui/Navigation.h"

namespace cw {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

constexpr float kFrame = 1.0f / 60.0f;
// These ids go into the teams, the load data and the expected transactions alike. No team of this
// league has any other id, which the test with team 7 depends on.
constexpr int kUserTeamID = 0;
constexpr int kOtherTeamID = 1;
// Also the demand wherever the amount curve is 0, because the demand never falls below the minimum
// salary.
constexpr int kMinimumSalary = 1000000;
constexpr int kSalaryCap = 100000000;

// A curve that gives `value` at every age.
engine::Curve Flat(float value) {
    return engine::Curve({{0.0f, value}});
}

// A curve that reads the age: 0 at age 20 (0.5), 1 at age 40 (1.0), so age 30 gives 0.5.
engine::Curve ByAge() {
    return engine::Curve({{0.5f, 0.0f}, {1.0f, 1.0f}});
}

// Both arguments are curves of the same type, so the compiler cannot catch a swap: length comes
// first, amount second.
ContractCurves Curves(engine::Curve length, engine::Curve amount) {
    ContractCurves curves;
    curves.contractLengthCurve = std::move(length);
    curves.contractAmountCurve = std::move(amount);
    return curves;
}

// One answer of the player, a flag for each half of the offer. The defaulted comparison lets the
// matchers compare whole answers.
struct Decision {
    bool salary;
    bool length;
    friend bool operator==(const Decision&, const Decision&) = default;
};

// A league of two teams, the user's and another, in the off-season; the game state, the
// navigator over headless screens, the staff system, a recording analytics service, and the
// negotiations with the given curves. The answers of the two events are recorded.
class NegotiationWorld {
public:
    // The order matters: the stage, the user's team and the curves are set before the first tick,
    // and the two teams are put in the league after it. The handlers capture this, so a world must
    // stay at the address where it was built.
    explicit NegotiationWorld(ContractCurves curves, int minimumSalary = kMinimumSalary)
        : play(FirstFrameLater(minimumSalary)) {
        game->SetLoadData(SeasonStage::OffSeason, 0, 0, kUserTeamID);
        negotiations->UseCurves(std::move(curves));
        scene.Tick(kFrame);
        userTeam = std::make_shared<Team>(kUserTeamID, "Harbor Hawks", 60, PlayerList{});
        otherTeam = std::make_shared<Team>(kOtherTeamID, "Pine Bluff Owls", 60, PlayerList{});
        league->SetTeams({userTeam, otherTeam}, 0, {});
        decisions = ContractNegotiationsSystem::OnPlayerDecisionMade.Subscribe(
            [this](const PlayerPtr&, bool salary, bool length) {
                decisionsMade.push_back({salary, length});
            });
        impacts = ContractNegotiationsSystem::OnNewSalaryAmountCalculated.Subscribe(
            [this](int total, int change) { impactsMade.emplace_back(total, change); });
    }

    // A player of the team, aged `age`, on `salary` for `years` more seasons.
    PlayerPtr AddPlayer(const TeamPtr& team, int age, int salary, int years = 1) {
        // The new player carries the team's id from the start, so roster and id agree. The default
        // of one year is what tests later look for in a contract that must be unchanged.
        PlayerPtr player = testing::MakePlayer("Center", 60, team->GetTeamID());
        player->SetAge(age);
        player->SetContract(Contract::WithTerms(salary, years));
        team->AddPlayer(player);
        return player;
    }

    // The offers as the negotiation screen makes them when it opens: salary, then length.
    Decision Offer(const PlayerPtr& player, float salary, int length) {
        // Starting anew each time lets a test make several offers to the same player without the
        // last one leaking in.
        negotiations->InitializeNegotiations(player);
        negotiations->OfferSalary(salary);
        negotiations->SetContractLength(length);
        // Setting the salary already raises an answer, judged before the new length is known. The
        // last one recorded has seen both halves, and that is the one returned.
        return decisionsMade.back();
    }

    // The percentage is a factor around 1: in the cases below, 1.2 with LowerSalary takes 20% off
    // the demand.
    void HireNegotiator(float percentage, BoostType boost) {
        staff->OnStaffMemberHire(StaffMember(percentage, {boost}), StaffSystem::kNegotiator);
    }

    std::vector<CanvasKey> OpenScreens() const {
        std::vector<CanvasKey> keys;
        for (const ui::Canvas* canvas : navigation->GetOpenedCanvasses()) {
            // The key is dereferenced without a test, so every open canvas must have one.
            keys.push_back(*canvas->GetKey());
        }
        return keys;
    }

    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const LoggedAnalyticsEvent& event : analytics->Events()) {
            names.push_back(event.Name);
        }
        return names;
    }

    // The first frame after the game is loaded.
    static GameSceneOptions FirstFrameLater(int minimumSalary) {
        Config config = testing::UniformConfig();
        config.MinimumSalary = minimumSalary;
        config.SalaryCap = kSalaryCap;
        GameSceneOptions options = testing::PlayScene::Options(std::move(config));
        // Holds back the first frame so that the constructor can set the stage and the curves
        // before anything is ticked.
        options.runFirstFrame = false;
        return options;
    }

    // Must stay the first member: those below are initialised from it in order of declaration, and
    // they are references and plain pointers into the scene it owns.
    testing::PlayScene play;
    engine::Scene& scene = play.Scene().Scene();
    Services* services = &play.Scene().ServiceHub();
    FakeAnalyticsService* analytics = &play.Analytics();
    LeagueSystem* league = &play.League();
    Navigation* navigation = &play.Context().Navigator();
    GameManager* game = &play.Game();
    StaffSystem* staff = &play.Context().Staff();
    ContractNegotiationsSystem* negotiations = &play.Context().Contracts();
    TeamPtr userTeam;
    TeamPtr otherTeam;
    std::vector<Decision> decisionsMade;
    std::vector<std::pair<int, int>> impactsMade;

private:
    // Declared after the vectors that the handlers write to, so the subscriptions are destroyed
    // before them.
    engine::Subscription decisions;
    engine::Subscription impacts;
};

// --- Salary demands ---

struct SalaryCase {
    const char* name;
    engine::Curve amountCurve;
    int age;
    int salary;
    int minimumSalary;
    // The negotiator, when one is hired.
    std::optional<std::pair<float, BoostType>> negotiator;
    // The exact boundary, in whole units: this offer is accepted and one unit less is refused.
    int expectedDemand;
};

// Each case is judged at its demand (accepted) and one unit below it (refused).
TEST(ContractSalaryDemand, DependsOnAgeCurrentSalaryNegotiatorAndMinimum) {
    // The numbers fit salary x 3 x curve, with the curve held between 0 and 1 and the minimum
    // salary as the floor. At age 30 the curve gives 0.5, so 2,000,000 becomes 3,000,000; the
    // negotiator's 20% leaves 2,400,000. A minimum of 4,000,000 overrides the 3,000,000.
    const std::vector<SalaryCase> cases = {
        {"HalfTheCurveIsOneAndAHalfTimesTheSalary", ByAge(), 30, 2000000, kMinimumSalary,
         std::nullopt, 3000000},
        {"LowerSalaryNegotiatorCutsTheDemand", ByAge(), 30, 2000000, kMinimumSalary,
         std::make_pair(1.2f, BoostType::LowerSalary), 2400000},
        {"TradesNegotiatorLeavesTheDemand", ByAge(), 30, 2000000, kMinimumSalary,
         std::make_pair(1.3f, BoostType::BetterTrades), 3000000},
        {"MinimumSalaryIsTheFloor", ByAge(), 30, 2000000, 4000000, std::nullopt, 4000000},
        {"CurveBelowZeroAsksTheMinimum", Flat(-0.4f), 30, 2000000, kMinimumSalary, std::nullopt,
         kMinimumSalary},
        {"CurveAboveOneAsksThreeTimes", Flat(1.7f), 30, 2000000, kMinimumSalary, std::nullopt,
         6000000},
        {"AgeTwentyReadsTheStartOfTheCurve", ByAge(), 20, 2000000, kMinimumSalary, std::nullopt,
         kMinimumSalary},
        {"AgeFortyReadsTheEndOfTheCurve", ByAge(), 40, 2000000, kMinimumSalary, std::nullopt,
         6000000},
    };
    for (const SalaryCase& c : cases) {
        // Each case gets a world of its own because the minimum salary is fixed in the
        // configuration when the scene is built. The flat length curve at 0 accepts one year, so
        // only the salary decides.
        NegotiationWorld world(Curves(Flat(0.0f), c.amountCurve), c.minimumSalary);
        if (c.negotiator) {
            world.HireNegotiator(c.negotiator->first, c.negotiator->second);
        }
        const PlayerPtr player = world.AddPlayer(world.otherTeam, c.age, c.salary);
        EXPECT_EQ(world.Offer(player, static_cast<float>(c.expectedDemand), 1),
                  (Decision{true, true}))
            << c.name;
        // One unit is a real difference here: floats hold whole numbers exactly up to 16,777,216,
        // and the largest demand is 6,000,000.
        EXPECT_EQ(world.Offer(player, static_cast<float>(c.expectedDemand - 1), 1),
                  (Decision{false, true}))
            << c.name;
    }
}

// --- Length demands ---

TEST(ContractLengthDemand, CurveValueSetsTheShortestAcceptedLength) {
    struct Case {
        float curveValue;
        int shortestAccepted;
    };
    // The results fit a demand of 1 + 4 x curve years, with the curve held between 0 and 1. At 0.5
    // that is 3 years; at 0.3 it is 2.2, so 2 years are refused and 3 are the shortest accepted.
    for (const Case& c : {Case{0.5f, 3}, Case{0.0f, 1}, Case{-2.0f, 1}, Case{1.0f, 5},
                          Case{3.0f, 5}, Case{0.3f, 3}}) {
        NegotiationWorld world(Curves(Flat(c.curveValue), Flat(0.0f)));
        const PlayerPtr player = world.AddPlayer(world.otherTeam, 30, 2000000);
        for (int length = 0; length <= 5; ++length) {
            const bool accepted = length >= c.shortestAccepted;
            // A salary of a billion is far above any demand here, so the first flag stays true and
            // only the length is tested.
            EXPECT_EQ(world.Offer(player, 1e9f, length), (Decision{true, accepted}))
                << "curve " << c.curveValue << ", offer of " << length << " years";
        }
    }
}

TEST(ContractDecision, EachHalfIsJudgedOnItsOwn) {
    // A length curve of 0.5 asks for 3 years, and age 30 on 2,000,000 asks for 3,000,000. The
    // offers sit on and just below these limits, to get all four combinations.
    NegotiationWorld world(Curves(Flat(0.5f), ByAge()));
    const PlayerPtr player = world.AddPlayer(world.otherTeam, 30, 2000000);
    EXPECT_EQ(world.Offer(player, 3000000.0f, 3), (Decision{true, true}));
    EXPECT_TRUE(world.negotiations->IsSignButtonEnabled());
    EXPECT_EQ(world.Offer(player, 2999999.0f, 3), (Decision{false, true}));
    EXPECT_FALSE(world.negotiations->IsSignButtonEnabled());
    EXPECT_EQ(world.Offer(player, 3000000.0f, 2), (Decision{true, false}));
    EXPECT_FALSE(world.negotiations->IsSignButtonEnabled());
    EXPECT_EQ(world.Offer(player, -5.0f, 0), (Decision{false, false}));
}

// --- Payroll impact ---

TEST(ContractPayrollImpact, OwnPlayerShowsTheDifferenceOthersTheWholeOffer) {
    NegotiationWorld world(Curves(Flat(0.0f), Flat(0.0f)));
    const PlayerPtr own = world.AddPlayer(world.userTeam, 30, 2000000);
    world.AddPlayer(world.userTeam, 25, 5000000);
    const PlayerPtr other = world.AddPlayer(world.otherTeam, 30, 2000000);

    struct Case {
        PlayerPtr player;
        float offer;
        int expectedChange;
    };
    // The offer is cut to a whole number first, then the present salary is taken off for the
    // user's own player: 2,500,000.75 becomes 2,500,000, less 2,000,000 gives 500,000. For a
    // player of another team the whole offer counts.
    for (const Case& c :
         {Case{own, 2500000.75f, 500000}, Case{own, 2000000.0f, 0}, Case{own, 1500000.0f, -500000},
          Case{other, 2500000.75f, 2500000}, Case{other, -100.7f, -100}}) {
        world.impactsMade.clear();
        world.negotiations->InitializeNegotiations(c.player);
        world.negotiations->OfferSalary(c.offer);
        // The first number is the payroll as it stands, 2,000,000 + 5,000,000, and does not
        // include the offer. A single entry also shows that opening the negotiation reports
        // nothing by itself.
        EXPECT_THAT(world.impactsMade, ElementsAre(std::make_pair(7000000, c.expectedChange)))
            << c.offer;
    }
}

// A listener to the decision can rely on the payroll report for the same offer having gone out
// already.
TEST(ContractPayrollImpact, IsReportedBeforeTheDecision) {
    NegotiationWorld world(Curves(Flat(0.0f), Flat(0.0f)));
    const PlayerPtr player = world.AddPlayer(world.otherTeam, 30, 2000000);
    std::vector<std::string> order;
    // The returned subscriptions are kept in locals so that they last until the offer has been
    // made.
    auto impact = ContractNegotiationsSystem::OnNewSalaryAmountCalculated.Subscribe(
        [&](int, int) { order.push_back("impact"); });
    auto decision = ContractNegotiationsSystem::OnPlayerDecisionMade.Subscribe(
        [&](const PlayerPtr&, bool, bool) { order.push_back("decision"); });
    world.negotiations->InitializeNegotiations(player);
    world.negotiations->OfferSalary(2000000.0f);
    EXPECT_THAT(order, ElementsAre("impact", "decision"));
}

// --- Signing ---

class ContractSigningTest : public ::testing::Test {
protected:
    ContractSigningTest() : world(Curves(Flat(0.5f), ByAge())) {
        for (int i = 0; i < 3; ++i) {
            world.AddPlayer(world.userTeam, 25, 4000000, 3);
            world.AddPlayer(world.otherTeam, 25, 4000000, 3);
        }
        freeAgent = world.AddPlayer(world.otherTeam, 30, 2000000);
    }

    bool OnRoster(const TeamPtr& team, const PlayerPtr& player) const {
        const PlayerList& roster = team->GetPlayersFromTeam();
        return std::find(roster.begin(), roster.end(), player) != roster.end();
    }

    NegotiationWorld world;
    // Despite the name he is on the other team's roster, with one year left, so signing him has to
    // move him between teams.
    PlayerPtr freeAgent;
};

TEST_F(ContractSigningTest, PlayerOfAnotherTeamMovesWithHisNewContractForOneGem) {
    world.game->AddToGems(5);
    // The fraction must be dropped and not rounded, so the contract below reads 3,000,000.
    world.Offer(freeAgent, 3000000.7f, 4);

    EXPECT_EQ(world.negotiations->PressSignButton(), SigningOutcome::Signed);

    EXPECT_EQ(world.game->GetGems(), 4);
    EXPECT_EQ(freeAgent->GetContract().GetYearlySalary(), 3000000);
    EXPECT_EQ(freeAgent->GetContract().GetYearsOnContract(), 4);
    EXPECT_EQ(freeAgent->GetTeamID(), kUserTeamID);
    EXPECT_TRUE(OnRoster(world.userTeam, freeAgent));
    EXPECT_FALSE(OnRoster(world.otherTeam, freeAgent));
    EXPECT_EQ(world.userTeam->GetPlayersFromTeam().size(), 4u);
    EXPECT_EQ(world.otherTeam->GetPlayersFromTeam().size(), 3u);
    // His latest season record has to follow him to the new team as well, not only his own team
    // id.
    EXPECT_EQ(freeAgent->GetLatestSeason()->GetTeamID(), kUserTeamID);
    EXPECT_THAT(world.OpenScreens(), ElementsAre(CanvasKey::MainMenu, CanvasKey::Player));
    EXPECT_THAT(world.EventNames(), ElementsAre("extended_contract"));
}

TEST_F(ContractSigningTest, OwnPlayerIsExtendedWhereHeIs) {
    const PlayerPtr own = world.AddPlayer(world.userTeam, 30, 2000000);
    world.game->AddToGems(1);
    world.Offer(own, 3100000.0f, 3);

    EXPECT_EQ(world.negotiations->PressSignButton(), SigningOutcome::Signed);

    EXPECT_EQ(world.game->GetGems(), 0);
    EXPECT_EQ(own->GetContract().GetYearsOnContract(), 3);
    EXPECT_EQ(own->GetContract().GetYearlySalary(), 3100000);
    // The roster held three before he was added and must still hold four. Together with the count
    // of one below, this shows that an extension does not add him a second time.
    EXPECT_EQ(world.userTeam->GetPlayersFromTeam().size(), 4u);
    EXPECT_EQ(std::count(world.userTeam->GetPlayersFromTeam().begin(),
                         world.userTeam->GetPlayersFromTeam().end(), own),
              1);
}

// A player another team released still names it, but it no longer holds him: he joins the
// user's team from no roster, the other team's roster is left as it is, and the log says so.
TEST_F(ContractSigningTest, AReleasedPlayerSignsFromNoTeam) {
    const PlayerPtr released = world.AddPlayer(world.otherTeam, 27, 3000000, 2);
    // Leaves the roster but keeps the team id, which the assertion below makes sure of. Without
    // that the test would not cover an id that points to a team no longer holding him.
    world.otherTeam->RemovePlayer(released);
    released->SetContract(Contract::WithTerms(0, 0));
    ASSERT_EQ(released->GetTeamID(), kOtherTeamID);
    std::vector<Transaction> logged;
    auto logging = TransactionLog::OnLogged.Subscribe(
        [&logged](const Transaction& entry) { logged.push_back(entry); });
    engine::LogCapture log;
    world.game->AddToGems(1);
    world.Offer(released, 3000000.0f, 4);

    EXPECT_EQ(world.negotiations->PressSignButton(), SigningOutcome::Signed);

    // The signing must not try to take him off a roster he is not on.
    EXPECT_FALSE(log.Contains("No player found"));
    EXPECT_TRUE(OnRoster(world.userTeam, released));
    EXPECT_EQ(released->GetTeamID(), kUserTeamID);
    EXPECT_EQ(world.otherTeam->GetPlayersFromTeam().size(), 4u);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].GetKind(), TransactionKind::Signing);
    EXPECT_EQ(logged[0].TeamID, kUserTeamID);
    // The value -1 stands for no team, as opposed to the id he still carried.
    EXPECT_EQ(logged[0].OtherTeamID, -1);

    // One signed off another team's roster comes from it.
    logged.clear();
    world.game->AddToGems(1);
    world.Offer(freeAgent, 3000000.0f, 4);
    EXPECT_EQ(world.negotiations->PressSignButton(), SigningOutcome::Signed);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].OtherTeamID, kOtherTeamID);
    EXPECT_EQ(world.otherTeam->GetPlayersFromTeam().size(), 3u);
}

TEST_F(ContractSigningTest, WithoutGemsTheStoreOpensAndNothingIsSigned) {
    world.Offer(freeAgent, 3000000.0f, 4);
    // The button follows the offer alone: it is enabled with no gems at all, and the price is
    // looked at only on the press.
    ASSERT_TRUE(world.negotiations->IsSignButtonEnabled());

    EXPECT_EQ(world.negotiations->PressSignButton(), SigningOutcome::StoreOpened);
    world.play.WaitUntilIdle();

    EXPECT_EQ(world.game->GetGems(), 0);
    EXPECT_EQ(freeAgent->GetTeamID(), kOtherTeamID);
    EXPECT_EQ(freeAgent->GetContract().GetYearsOnContract(), 1);
    EXPECT_EQ(freeAgent->GetContract().GetYearlySalary(), 2000000);
    EXPECT_TRUE(OnRoster(world.otherTeam, freeAgent));
    EXPECT_THAT(world.OpenScreens(), Contains(CanvasKey::Store));
    EXPECT_THAT(world.EventNames(), Not(Contains("extended_contract")));
}

TEST_F(ContractSigningTest, RefusedOfferSignsNothingAndCostsNothing) {
    world.game->AddToGems(3);
    world.Offer(freeAgent, 2999999.0f, 4);

    // The offer is one unit below the demand. Neither the button nor a direct call of SignContract
    // may get past the refusal, and the three gems stay.
    EXPECT_EQ(world.negotiations->PressSignButton(), SigningOutcome::NotSigned);
    EXPECT_FALSE(world.negotiations->SignContract());

    EXPECT_EQ(world.game->GetGems(), 3);
    EXPECT_EQ(freeAgent->GetTeamID(), kOtherTeamID);
    EXPECT_EQ(freeAgent->GetContract().GetYearlySalary(), 2000000);
}

TEST_F(ContractSigningTest, PlayerWithoutATeamOfTheLeagueIsNotSigned) {
    engine::LogCapture log;
    // Team 7 is not in the league. The offer itself is high enough, so the missing team is what
    // stops the signing, and it must do so before a gem is spent.
    const PlayerPtr stray = testing::MakePlayer("Center", 60, 7);
    stray->SetAge(30);
    stray->SetContract(Contract::WithTerms(2000000, 1));
    world.game->AddToGems(3);
    world.Offer(stray, 3000000.0f, 4);

    EXPECT_EQ(world.negotiations->PressSignButton(), SigningOutcome::NotSigned);

    EXPECT_EQ(world.game->GetGems(), 3);
    EXPECT_EQ(stray->GetTeamID(), 7);
    EXPECT_EQ(stray->GetContract().GetYearlySalary(), 2000000);
    EXPECT_TRUE(log.Contains("cannot be found"));
}

TEST_F(ContractSigningTest, SigningDoesNotTestTheSalaryCap) {
    world.game->AddToGems(1);
    world.Offer(freeAgent, static_cast<float>(kSalaryCap), 4);

    EXPECT_EQ(world.negotiations->PressSignButton(), SigningOutcome::Signed);

    // Three salaries of 4,000,000 and this one of 100,000,000 make 112,000,000, above the cap of
    // 100,000,000, and the signing still goes through. A caller that wants the cap respected has
    // to ask IsWithinSalaryCap itself.
    EXPECT_GT(world.userTeam->GetTotalSalaryAmount(), kSalaryCap);
    EXPECT_FALSE(
        world.negotiations->IsWithinSalaryCap(world.userTeam->GetTotalSalaryAmount()));
}

// A listener to the signing still sees the old team on the player; only the second event finds the
// new one. Code that needs the former team depends on this order.
TEST_F(ContractSigningTest, SigningRaisesTheContractBeforeTheTeamChange) {
    std::vector<std::string> order;
    auto signed_ = Player::OnPlayerContractSigned.Subscribe([&](const PlayerPtr& player) {
        order.push_back("signed with team " + std::to_string(player->GetTeamID()));
    });
    auto moved = Player::OnPlayerTeamChanged.Subscribe([&](const PlayerPtr& player) {
        order.push_back("moved to team " + std::to_string(player->GetTeamID()));
    });
    world.game->AddToGems(1);
    world.Offer(freeAgent, 3000000.0f, 4);
    world.negotiations->PressSignButton();
    EXPECT_THAT(order, ElementsAre("signed with team 1", "moved to team 0"));
}

// --- Salary cap in force ---

TEST(ContractSalaryCap, BoughtIncreasesRaiseTheCapAndThePayrollIsComparedExactly) {
    NegotiationWorld world(Curves(Flat(0.0f), Flat(0.0f)));
    EXPECT_FLOAT_EQ(world.negotiations->GetSalaryCapInForce(), 100000000.0f);
    EXPECT_TRUE(world.negotiations->IsWithinSalaryCap(kSalaryCap));
    // The cap itself is allowed and one unit more is not. A float near 100,000,000 moves in steps
    // of 8, so a payroll turned into a float would round down to the cap and pass; the comparison
    // must keep the exact number.
    EXPECT_FALSE(world.negotiations->IsWithinSalaryCap(kSalaryCap + 1));
    world.game->SetSalaryCapIncrease(GameManager::kSalaryCapIncreasePerPurchase, false);
    EXPECT_FLOAT_EQ(world.negotiations->GetSalaryCapInForce(), 120000000.0f);
    // The cap in force is a single-precision product, a few units off 1.2 x the cap at most.
    EXPECT_TRUE(world.negotiations->IsWithinSalaryCap(120000000));
    EXPECT_FALSE(world.negotiations->IsWithinSalaryCap(120000100));
}

TEST(ContractOffer, TruncatesTowardsZeroWithinTheIntegerRange) {
    EXPECT_EQ(ContractNegotiationsSystem::TruncateOffer(2500000.75f), 2500000);
    EXPECT_EQ(ContractNegotiationsSystem::TruncateOffer(-2.7f), -2);
    // 2,147,483,520 is the largest float below 2^31; the next one up no longer fits an int. The
    // lower limit, -2^31, is itself a float and is reached exactly.
    EXPECT_EQ(ContractNegotiationsSystem::TruncateOffer(1e12f), 2147483520);
    // Written as a subtraction because 2147483648 is not an int literal, so the lowest int cannot
    // be spelled directly.
    EXPECT_EQ(ContractNegotiationsSystem::TruncateOffer(-1e12f), -2147483647 - 1);
}

// --- The curves asset ---

TEST(ContractCurvesAsset, ShippedCurvesLoad) {
    ContractCurves curves;
    std::string error;
    // Reads the asset from the path the game uses, so a broken edit of the shipped curves fails
    // here with the file and line in the message.
    ASSERT_TRUE(ContractCurves::Load(ContractCurves::kResourcePath, curves, error)) << error;
    EXPECT_FALSE(curves.contractLengthCurve.Empty());
    EXPECT_FALSE(curves.contractAmountCurve.Empty());
}

TEST(ContractCurvesAsset, BadFilesNameTheFileAndTheLine) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"{\n  \"_contractLengthCurve\": [[0, 1]],\n  oops\n}", "curves.json, line 3: not valid"},
        {"{\n  \"_contractLengthCurve\": [[0, 1]]\n}",
         "curves.json, line 1: missing \"_contractAmountCurve\""},
        {"{\n  \"_contractLengthCurve\": [[0, 1]],\n  \"_contractAmountCurve\": [[0, 1]],\n"
         "  \"_contractAmontCurve\": []\n}",
         "curves.json, line 4: _contractAmontCurve: unknown setting"},
        {"{\n  \"_contractLengthCurve\": [[0, 1]],\n  \"_contractAmountCurve\": [\n    [0, 1],\n"
         "    [0.5]\n  ]\n}",
         "curves.json, line 5: _contractAmountCurve[1]: a key point must be a pair"},
        {"{\n  \"_contractLengthCurve\": [],\n  \"_contractAmountCurve\": [[0, 1]]\n}",
         "curves.json, line 2: _contractLengthCurve: must be a non-empty list"},
        {"[1, 2]", "curves.json, line 1: the contract curves must be a JSON object"},
        {"{\n  \"_contractLengthCurve\": [[0, 1]],\n  \"_contractAmountCurve\": [[0, 1e300]]\n}",
         "curves.json, line 3: _contractAmountCurve[0]: a key point must be a pair"},
    };
    for (const Case& c : cases) {
        ContractCurves curves;
        // A marker that none of the texts contains. Several of them have a valid length curve of 1
        // before or after the fault, so a loader that stored curves one at a time would turn 0.25
        // into 1.
        curves.contractLengthCurve = Flat(0.25f);
        std::string error;
        EXPECT_FALSE(ContractCurves::LoadFromText(c.text, "curves.json", curves, error)) << c.text;
        EXPECT_THAT(error, ::testing::HasSubstr(c.expected)) << c.text;
        // A failed load leaves what was there.
        EXPECT_FLOAT_EQ(curves.contractLengthCurve.Evaluate(0.7f), 0.25f);
    }
}

TEST(ContractCurvesAsset, MissingAssetLeavesTheSystemJudgingNothing) {
    engine::LogCapture log;
    const std::string root = engine::Resources::Root();
    engine::Resources::SetRoot(std::string(COURTWISE_TEST_OUTPUT_DIR) + "/no-assets-here");
    // Curves cached by an earlier test would otherwise still be found under the missing folder.
    engine::Resources::ClearCache();
    testing::PlayScene play(testing::UniformConfig());
    ContractNegotiationsSystem* negotiations = &play.Context().Contracts();
    // The root is restored as soon as the scene has been built and before the first assertion, so
    // that a failure cannot leave later tests without their assets. The second ClearCache drops
    // what was looked up meanwhile.
    engine::Resources::SetRoot(root);
    engine::Resources::ClearCache();
    ASSERT_NE(negotiations, nullptr);
    EXPECT_FALSE(negotiations->HasCurves());
    EXPECT_TRUE(log.Contains("Config/contracts: the contract curves cannot be read"));

    const PlayerPtr player = testing::MakePlayer("Center", 60, 1);
    std::vector<Decision> decisions;
    auto listener = ContractNegotiationsSystem::OnPlayerDecisionMade.Subscribe(
        [&](const PlayerPtr&, bool salary, bool length) {
            decisions.push_back({salary, length});
        });
    negotiations->InitializeNegotiations(player);
    negotiations->SetContractSalary(1e9f);
    negotiations->SetContractLength(5);
    // One answer for each setter, both refused on both halves, although five years and a billion
    // would satisfy any curve used above. Without curves the system still answers, but never
    // accepts.
    EXPECT_THAT(decisions, ElementsAre(Decision{false, false}, Decision{false, false}));
    EXPECT_FALSE(negotiations->IsSignButtonEnabled());
}

}  // namespace
}  // namespace cw
