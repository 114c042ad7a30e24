// The draft order by record and its weighted lottery, on records made for the purpose.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <memory>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "model/ConfigFixture.h"
#include "model/Team.h"
#include "offseason/DraftLottery.h"
#include "offseason/DraftPick.h"
#include "season/LeagueSystem.h"

namespace cw {
namespace {

class DraftLotteryTest : public ::testing::Test {
protected:
    // `count` teams with IDs 0 ... count - 1, seeded so that team k finished in place
    // seeds[k], each holding the two picks the season start handed out in ID order.
    TeamList Teams(const std::vector<int>& seeds) {
        TeamList teams;
        for (size_t k = 0; k < seeds.size(); ++k) {
            auto team = std::make_shared<Team>(static_cast<int>(k), "Team " + std::to_string(k), 50,
                                               PlayerList{});
            team->SetSeed(seeds[k]);
            teams.push_back(team);
        }
        LeagueSystem::DistributeDraftPicks(teams);
        return teams;
    }

    static std::map<std::pair<int, int>, int> Numbers(const TeamList& teams) {
        std::map<std::pair<int, int>, int> numbers;  // (holder, round) -> number
        for (const TeamPtr& team : teams) {
            for (const DraftPickPtr& pick : team->GetDraftPicks()) {
                numbers[{team->GetTeamID(), pick->GetPickData().first}] =
                    pick->GetPickData().second;
            }
        }
        return numbers;
    }

    testing::ConfigScene config{testing::TestConfig()};
};

// Renumbering by record keeps one pick a round for every team of any league size, numbered
// 1 ... teams in each round, with or without the lottery.
TEST_F(DraftLotteryTest, EveryLeagueSizeKeepsOnePickARoundNumberedOneToTeams) {
    for (const int count : {16, 20, 30, 31, 60}) {
        for (const bool lottery : {false, true}) {
            std::vector<int> seeds(static_cast<size_t>(count));
            for (int k = 0; k < count; ++k) {
                seeds[static_cast<size_t>(k)] = (k * 7) % count + 1;
            }
            const TeamList teams = Teams(seeds);
            DraftLottery::NumberPicksByRecord(teams, lottery, 16);
            std::map<int, std::vector<int>> numbersOfRound;
            for (const TeamPtr& team : teams) {
                ASSERT_EQ(team->GetDraftPicks().size(), 2u) << count << " teams, team " << team->GetTeamID();
                for (const DraftPickPtr& pick : team->GetDraftPicks()) {
                    numbersOfRound[pick->GetRound()].push_back(pick->GetPickNumber());
                }
            }
            std::vector<int> oneToTeams(static_cast<size_t>(count));
            std::iota(oneToTeams.begin(), oneToTeams.end(), 1);
            ASSERT_EQ(numbersOfRound.size(), 2u);
            for (auto& [round, numbers] : numbersOfRound) {
                std::sort(numbers.begin(), numbers.end());
                EXPECT_EQ(numbers, oneToTeams)
                    << count << " teams, lottery " << lottery << ", round " << round;
            }
        }
    }
}

TEST_F(DraftLotteryTest, WithoutTheLotteryTheWorstRecordPicksFirstInEveryRound) {
    // Team 2 finished last, team 0 first.
    const TeamList teams = Teams({1, 3, 4, 2});
    DraftLottery::NumberPicksByRecord(teams, false, 2);
    const auto numbers = Numbers(teams);
    const struct {
        int team;
        int pick;
    } cases[] = {{2, 1}, {1, 2}, {3, 3}, {0, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(numbers.at({c.team, 1}), c.pick) << "team " << c.team << ", round 1";
        EXPECT_EQ(numbers.at({c.team, 2}), c.pick) << "team " << c.team << ", round 2";
    }
}

TEST_F(DraftLotteryTest, ATradedPickKeepsItsHolderAndTakesItsFirstOwnersPlace) {
    const TeamList teams = Teams({1, 3, 4, 2});
    // The worst team's first-round pick went to the best team before the draft.
    const DraftPickPtr traded = teams[2]->GetDraftPicks().front();
    ASSERT_EQ(traded->GetPickData().first, 1);
    teams[2]->RemoveDraftPick(traded);
    teams[0]->AddDraftPick(traded);
    DraftLottery::NumberPicksByRecord(teams, false, 2);
    EXPECT_EQ(traded->GetPickData(), std::make_pair(1, 1));
    EXPECT_EQ(teams[2]->GetDraftPicks().size(), 1u);
    EXPECT_EQ(teams[2]->GetDraftPicks().front()->GetPickData(), std::make_pair(2, 1));
}

TEST_F(DraftLotteryTest, TheLotteryGivesEachPlaceItsDocumentedShareOfTheFirstPick) {
    engine::Random::Seed(2024);
    TeamList lottery;
    for (int k = 0; k < 14; ++k) {
        lottery.push_back(std::make_shared<Team>(k, "Team " + std::to_string(k)));
    }
    constexpr int kDraws = 40000;
    std::vector<int> first(lottery.size(), 0);
    int furthestFall = 0;
    for (int draw = 0; draw < kDraws; ++draw) {
        const TeamList order = DraftLottery::DrawOrder(lottery, DraftLottery::kLotteryPicks);
        ASSERT_EQ(order.size(), lottery.size());
        ++first[static_cast<size_t>(order.front()->GetTeamID())];
        for (size_t place = 0; place < order.size(); ++place) {
            furthestFall =
                std::max(furthestFall, static_cast<int>(place) - order[place]->GetTeamID());
        }
    }
    // Place (worst first) and its share of first picks, in percent.
    const struct {
        size_t place;
        double percent;
    } cases[] = {{0, 14.0}, {2, 14.0}, {3, 12.5}, {4, 10.5}, {7, 6.0}, {10, 2.0}, {13, 0.5}};
    for (const auto& c : cases) {
        const double share = 100.0 * first[c.place] / kDraws;
        EXPECT_NEAR(share, c.percent, 0.6) << "place " << c.place;
        EXPECT_NEAR(DraftLottery::WeightOfPlace(c.place) / 10.0, c.percent, 1e-9);
    }
    EXPECT_LE(furthestFall, DraftLottery::kLotteryPicks);
}

TEST_F(DraftLotteryTest, TheLotteryDrawsOnlyAmongTheTeamsOutOfThePlayoffs) {
    engine::Random::Seed(7);
    // Six teams, four in the playoffs: teams 4 and 5 (seeds 5 and 6) hold the lottery.
    for (int run = 0; run < 50; ++run) {
        const TeamList teams = Teams({1, 2, 3, 4, 5, 6});
        DraftLottery::NumberPicksByRecord(teams, true, 4);
        const auto numbers = Numbers(teams);
        EXPECT_LE(numbers.at({4, 1}), 2);
        EXPECT_LE(numbers.at({5, 1}), 2);
        EXPECT_EQ(numbers.at({3, 1}), 3);
        EXPECT_EQ(numbers.at({0, 1}), 6);
        // The second round stays by record.
        EXPECT_EQ(numbers.at({5, 2}), 1);
        EXPECT_EQ(numbers.at({0, 2}), 6);
    }
}

}  // namespace
}  // namespace cw
