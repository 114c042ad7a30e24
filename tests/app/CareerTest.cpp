// Whole careers of the shipped league, shortened to a few weeks a season, played by the
// autopilot through the real start-up scene; and the league checks that the long headless runs
// rely on, shown to find the faults they are meant to find.

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/sim/Autopilot.h"
#include "app/sim/Career.h"
#include "app/sim/CareerCheck.h"
#include "economy/ChecklistView.h"
#include "engine/Random.h"
#include "model/ConfigFixture.h"
#include "model/Contract.h"
#include "model/Player.h"
#include "model/RecordsFixture.h"
#include "model/Team.h"
#include "offseason/ContractNegotiationsSystem.h"
#include "offseason/DraftSystem.h"
#include "offseason/TradingSystem.h"
#include "season/Match.h"
#include "season/PlayoffSystem.h"
#include "support/GameSceneFixture.h"

namespace cw::sim {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr int kGamesPerTeam = 12;
constexpr int kBestOf = 3;
constexpr int kUserTeamID = 4;
constexpr int kGems = 2000;

Config ShortSeasons(int salaryCap = 0) {
    Config config = testing::PlayConfig(kGamesPerTeam, kBestOf);
    if (salaryCap > 0) {
        config.SalaryCap = salaryCap;
    }
    return config;
}

// Seeds the shared generator before the scene is built, so that the league comes out the same.
Config Seeded(uint64_t seed, Config config) {
    engine::Random::Seed(seed);
    return config;
}

// A new game of the shipped league for the user's team, with the autopilot at the wheel.
class CareerGame {
public:
    explicit CareerGame(uint64_t seed, Config config = ShortSeasons(), int gems = kGems)
        : _scene(Seeded(seed, std::move(config))), _career(_scene.Scene()) {
        const TeamsReadResult read = _scene.League().ReadTeamsFromFile(false);
        EXPECT_TRUE(read.Ok()) << read.error;
        EXPECT_TRUE(_career.Start(kUserTeamID, gems));
    }

    Career& Play() { return _career; }
    Autopilot& Pilot() { return _career.Pilot(); }
    LeagueSystem& League() { return _scene.League(); }
    GameManager& Game() { return _scene.Game(); }
    GameScene& Scene() { return _scene.Scene(); }
    GameContext& Context() { return _scene.Context(); }

    void PlayToOffSeason() {
        ASSERT_TRUE(Pilot().PlayToOffSeason()) << Pilot().GetProblem();
        ASSERT_EQ(Game().GetSeasonStage(), SeasonStage::OffSeason);
    }

private:
    testing::PlayScene _scene;
    Career _career;
};

std::string Describe(const SeasonReport& report) {
    const AutopilotTally& t = report.tally;
    std::string text = fmt::format(
        "season {} champion {} {}-{} seed {} payroll {} cap {} roster {}/{} trades {}/{} "
        "signings {} scouted {} drafted {} increases {} gems {}/{}",
        report.season, report.champion, report.wins, report.losses, report.seed, report.payroll,
        report.salaryCap, report.roster, report.rosterAtNextSeason, t.offersAccepted,
        t.salaryTrades, t.signings, t.scoutingSteps, t.prospectsDrafted, t.capIncreases,
        t.gemsSpent, report.gemsLeft);
    for (const std::string& fault : report.faults) {
        text += "\n  " + fault;
    }
    return text + (report.problem.empty() ? "" : "\n  stopped: " + report.problem);
}

// Every player of the league with his team, rating and contract, team by team in ID order.
std::string DescribeLeague(LeagueSystem& league) {
    std::string text;
    for (const TeamPtr& team : league.GetTeamsSortedByID()) {
        for (const PlayerPtr& player : team->GetPlayersFromTeam()) {
            text += fmt::format("{} {} {} {}x{}\n", team->GetTeamID(), player->GetFullName(),
                                player->GetRating(), player->GetContract().GetYearlySalary(),
                                player->GetContract().GetYearsOnContract());
        }
    }
    return text;
}

std::vector<std::string> PlayCareer(CareerGame& game, int seasons) {
    std::vector<std::string> reports;
    for (int season = 0; season < seasons; ++season) {
        const SeasonReport report = game.Play().PlaySeason();
        reports.push_back(Describe(report));
        EXPECT_TRUE(report.Passed()) << reports.back();
        if (!report.problem.empty()) {
            break;
        }
    }
    return reports;
}

TEST(CareerTest, ThreeSeasonsPassEveryCheckAndEachEndsInTheNextSeason) {
    CareerGame game(11);
    for (int season = 0; season < 3; ++season) {
        const SeasonReport report = game.Play().PlaySeason();
        ASSERT_TRUE(report.Passed()) << Describe(report);
        EXPECT_EQ(report.season, season);
        EXPECT_FALSE(report.champion.empty());
        EXPECT_EQ(report.wins + report.losses, kGamesPerTeam);
        // The checklist's gate held when the next season was started from it.
        EXPECT_GE(report.roster, ChecklistView::kMostPlayersStillTooFew + 1);
        EXPECT_LE(report.payroll, report.salaryCap);

        EXPECT_EQ(game.Game().GetSeasonStage(), SeasonStage::RegularSeason);
        EXPECT_EQ(game.Game().GetCurrentSeason(), season + 1);
        EXPECT_EQ(game.Game().GetSalaryCapIncrease(), 0.0f);
        EXPECT_THAT(game.Context().Checklist().GetChecklist(), Contains(false));
        ASSERT_NE(game.Context().Draft().GetUpcomingDraftClass(), nullptr);
        EXPECT_FALSE(game.Scene().IsBusy());
    }
}

// What a career of two seasons from the seed comes to: the season reports and the whole league.
std::pair<std::vector<std::string>, std::string> TwoSeasonsFrom(uint64_t seed) {
    CareerGame game(seed);
    std::vector<std::string> reports = PlayCareer(game, 2);
    return {std::move(reports), DescribeLeague(game.League())};
}

// One game at a time: the start-up scene's systems exist once in a process.
TEST(CareerTest, TheSameSeedPlaysTheSameCareer) {
    const auto first = TwoSeasonsFrom(23);
    ASSERT_EQ(first.first.size(), 2u);
    const auto second = TwoSeasonsFrom(23);
    EXPECT_EQ(second.first, first.first);
    EXPECT_EQ(second.second, first.second);
}

TEST(CareerTest, AShortRosterIsFilledFromFreeAgencyAtTheDemands) {
    CareerGame game(5);
    game.PlayToOffSeason();
    ASSERT_TRUE(game.Pilot().RunDraft()) << game.Pilot().GetProblem();
    // Four players go to other teams, as trades would send them.
    const TeamPtr user = game.Pilot().UserTeam();
    for (int i = 0; i < 4; ++i) {
        const PlayerPtr player = user->GetPlayersFromTeam().front();
        game.Context().Trading().TradePlayer(kUserTeamID, i, player);
    }
    const int shortRoster = static_cast<int>(user->GetPlayersFromTeam().size());
    ASSERT_LT(shortRoster, Autopilot::kRosterTarget);
    const PlayerList before = user->GetPlayersFromTeam();

    game.Pilot().SignFreeAgents();

    // Full now and still full once the contracts that run out at the season start have ended.
    const PlayerList& roster = user->GetPlayersFromTeam();
    EXPECT_GE(static_cast<int>(roster.size()), Autopilot::kRosterTarget);
    EXPECT_GE(
        std::count_if(roster.begin(), roster.end(),
                      [](const PlayerPtr& p) { return p->GetContract().GetYearsOnContract() > 1; }),
        Autopilot::kRosterTarget);
    const AutopilotTally& tally = game.Pilot().Tally();
    EXPECT_EQ(tally.signings - tally.extensions, static_cast<int>(roster.size()) - shortRoster);
    for (const PlayerPtr& player : roster) {
        if (std::find(before.begin(), before.end(), player) != before.end()) {
            continue;
        }
        // Every newcomer signed for what he asked and for long enough to play next season.
        EXPECT_EQ(player->GetTeamID(), kUserTeamID);
        EXPECT_GE(player->GetContract().GetYearsOnContract(), Autopilot::kShortestSigning);
        EXPECT_GE(static_cast<float>(player->GetContract().GetYearlySalary()),
                  game.Context().Contracts().GetSalaryDemand(*player));
    }
    EXPECT_THAT(CareerCheck::CheckRosters(game.League()), IsEmpty());
    EXPECT_TRUE(game.Pilot().FitPayrollUnderCap()) << game.Pilot().GetProblem();
    EXPECT_TRUE(game.Pilot().StartNextSeason()) << game.Pilot().GetProblem();
}

// Under a cap that no team of the shipped league fits under, the partners cannot take salary,
// so the office's salary-cap increase is what lets the next season start; it lasts until then.
TEST(CareerTest, APayrollOverATightCapIsFixedBeforeTheNextSeason) {
    constexpr int kTightCap = 80000000;
    CareerGame game(8, ShortSeasons(kTightCap));
    game.PlayToOffSeason();
    ASSERT_TRUE(game.Pilot().RunDraft()) << game.Pilot().GetProblem();
    game.Pilot().SignFreeAgents();
    ASSERT_GT(game.Pilot().Payroll(), kTightCap);

    ASSERT_TRUE(game.Pilot().FitPayrollUnderCap()) << game.Pilot().GetProblem();
    const AutopilotTally& tally = game.Pilot().Tally();
    EXPECT_GT(tally.capIncreases + tally.salaryTrades, 0);
    EXPECT_LE(game.Pilot().Payroll(), game.Pilot().SalaryCapInForce());
    EXPECT_FLOAT_EQ(game.Game().GetSalaryCapIncrease(), GameManager::kSalaryCapIncreasePerPurchase *
                                                            static_cast<float>(tally.capIncreases));

    ASSERT_TRUE(game.Pilot().StartNextSeason()) << game.Pilot().GetProblem();
    EXPECT_EQ(game.Game().GetSalaryCapIncrease(), 0.0f);
}

// A salary trade under rules that ask for every position covered: the team's last player of a
// position who stays past the season start goes only for another of his position who stays too.
TEST(CareerTest, ASalaryTradeKeepsEveryPositionCovered) {
    testing::ConfigScene config{testing::TestConfig()};
    const auto make = [](const char* position, int years) {
        PlayerPtr player = testing::MakePlayer(position, 60, kUserTeamID);
        player->SetContract(Contract::WithTerms(5000000, years));
        return player;
    };
    const PlayerPtr forward = make("Small Forward", 3);
    const PlayerPtr leaving = make("Small Forward", 1);
    const PlayerPtr guard = make("Point Guard", 3);
    const PlayerPtr secondGuard = make("Point Guard", 2);
    const PlayerPtr center = make("Center", 3);
    const Team team(kUserTeamID, "User", 60, {forward, leaving, guard, secondGuard, center});
    const struct {
        const char* name;
        PlayerPtr sent;
        PlayerPtr received;
        bool keeps;
    } cases[] = {
        {"the last staying forward for a guard", forward, make("Point Guard", 3), false},
        {"the last staying forward for a forward", forward, make("Small Forward", 3), true},
        {"... for a forward who leaves at the start", forward, make("Small Forward", 1), false},
        {"the forward who leaves anyway, for a guard", leaving, make("Point Guard", 3), true},
        {"one of two guards for a center", guard, make("Center", 3), true},
        {"the only center for a guard", center, make("Point Guard", 3), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Autopilot::KeepsPositionCovered(team, *c.sent, *c.received), c.keeps) << c.name;
    }
}

// Each fault is made on top of the previous ones in a finished, sound season; the check must
// report the new one.
TEST(CareerTest, TheChecksFindEachKindOfFault) {
    CareerGame game(3);
    game.PlayToOffSeason();
    LeagueSystem& league = game.League();
    const Config sound = ShortSeasons();
    ASSERT_THAT(CareerCheck::CheckSeasonEnd(league, game.Context().Playoffs(), sound), IsEmpty());

    const TeamPtr user = game.Pilot().UserTeam();
    const TeamPtr other = league.GetTeam(kUserTeamID + 1);
    struct Case {
        const char* fault;
        std::function<void()> make;
        std::string expected;
        Config config;
    };
    const std::vector<Case> cases = {
        {"a player on two rosters", [&] { other->AddPlayer(user->GetPlayersFromTeam().front()); },
         "is on the rosters of both", sound},
        {"a contract with no year left",
         [&] { other->GetPlayersFromTeam().front()->SetContract(Contract::WithTerms(2000000, 0)); },
         "has a contract of 0 years", sound},
        {"a level match", [&] { league.GetMatches().front()->SetResult(90, 90); }, "ended level",
         sound},
        {"a seed out of order", [&] { other->SetSeed(99); }, "with seed 99", sound},
        {"a schedule short of the season's games", [] {},
         fmt::format("was scheduled {} games, not {}", kGamesPerTeam, kGamesPerTeam + 2),
         [&] {
             Config longer = sound;
             longer.GamesPerTeamInRegularSeason = kGamesPerTeam + 2;
             return longer;
         }()},
    };
    for (const Case& c : cases) {
        c.make();
        const std::vector<std::string> faults =
            CareerCheck::CheckSeasonEnd(league, game.Context().Playoffs(), c.config);
        EXPECT_THAT(faults, Contains(HasSubstr(c.expected))) << c.fault;
    }
}

}  // namespace
}  // namespace cw::sim
