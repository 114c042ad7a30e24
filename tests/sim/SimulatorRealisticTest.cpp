#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "model/StartingLineup.h"
#include "season/Match.h"
#include "sim/SimulatorFixture.h"

namespace cw {
namespace {

using testing::GeneratedSquad;
using testing::MakePlayer;
using testing::RecordOf;
using testing::SimulatorScene;
using testing::StatOf;
using testing::TeamPoints;
using testing::TeamTotal;

Config ShippedConfig() {
    Config config;
    std::string error;
    EXPECT_TRUE(Config::Load("Config/basketball", config, error)) << error;
    return config;
}

std::shared_ptr<BasketballMatchSimulator> RealisticSimulator() {
    std::string error;
    auto simulator = BasketballMatchSimulator::FromAsset(error);
    EXPECT_NE(simulator, nullptr) << error;
    if (simulator) {
        simulator->SetRules(MatchRules::Realistic);
    }
    return simulator;
}

// Keeps the first possession's fives and counts the lineups the match puts on court.
class FirstFives : public MatchObserver {
public:
    void OnMinutesCredited(int, const Player&, int) override {}
    void OnActionCredited(int, const Player&, ResultAction, int) override {}
    void OnPossessionPlayed(const PossessionRecord& record) override {
        if (!seen) {
            home = record.homeOnCourt;
            away = record.awayOnCourt;
            seen = true;
        }
    }

    bool seen = false;
    std::array<const Player*, PossessionRecord::kOnCourt> home{};
    std::array<const Player*, PossessionRecord::kOnCourt> away{};
};

class SimulatorRealisticTest : public ::testing::Test {
protected:
    SimulatorScene scene{ShippedConfig()};
    TeamPtr home = scene.AddTeam(0, GeneratedSquad(0, 70));
    TeamPtr away = scene.AddTeam(1, GeneratedSquad(1, 60));
    std::shared_ptr<BasketballMatchSimulator> simulator = RealisticSimulator();
};

TEST_F(SimulatorRealisticTest, ThePlayerDraggedIntoThePrematchLineupStartsTheMatch) {
    scene.gameManager->SetSelectedTeamID(0);
    StartingLineup::AutoAssignMinutes(home->GetPlayersFromTeam());
    home->GenerateLineup();
    // A bench center who plays no planned minutes at all: only the user's choice puts him on.
    PlayerPtr chosen;
    for (const PlayerPtr& player : home->GetPlayersFromTeam()) {
        if (player->GetPosition() == kCenter && player->GetPlayerID() != home->GetLineup()[4]) {
            chosen = player;
        }
    }
    ASSERT_NE(chosen, nullptr);
    chosen->SetMinutes(0);
    home->SetPositionInLineup(chosen, kCenter);
    ASSERT_EQ(home->GetLineup()[4], chosen->GetPlayerID());

    FirstFives fives;
    simulator->SetObserver(&fives);
    Match match(1, 1, 0, 1);
    simulator->SimulateMatch(match, -1);
    simulator->SetObserver(nullptr);
    ASSERT_TRUE(fives.seen);
    EXPECT_NE(std::find(fives.home.begin(), fives.home.end(), chosen.get()), fives.home.end());
    // The rest of the lineup the user set starts with him.
    for (const std::string& id : home->GetLineup()) {
        EXPECT_NE(std::find_if(fives.home.begin(), fives.home.end(),
                               [&id](const Player* p) { return p && p->GetPlayerID() == id; }),
                  fives.home.end())
            << id;
    }
}

TEST_F(SimulatorRealisticTest, TheBoxScoreAddsUpWithFoulsAndFreeThrows) {
    engine::Random::Seed(17);
    int freeThrows = 0;
    int turnovers = 0;
    int offensive = 0;
    for (int id = 0; id < 20; ++id) {
        Match match(id, 1, 0, 1);
        simulator->SimulateMatch(match, -1);
        ASSERT_TRUE(match.GetMatchStatus());
        const auto [homePoints, awayPoints] = match.GetScore();
        EXPECT_NE(homePoints, awayPoints);
        EXPECT_EQ(TeamPoints(*home, id), homePoints);
        EXPECT_EQ(TeamPoints(*away, id), awayPoints);
        for (const TeamPtr& team : {home, away}) {
            const int minutes = TeamTotal(*team, id, Stat::Minutes);
            // Five on court for every two minutes of a match of at least 48.
            EXPECT_GE(minutes, 240);
            EXPECT_EQ(minutes % 10, 0);
            EXPECT_LE(TeamTotal(*team, id, Stat::FreeThrowsMade),
                      TeamTotal(*team, id, Stat::FreeThrowsAttempted));
            EXPECT_LE(TeamTotal(*team, id, Stat::OffensiveRebounds),
                      TeamTotal(*team, id, Stat::Rebounds));
            freeThrows += TeamTotal(*team, id, Stat::FreeThrowsAttempted);
            turnovers += TeamTotal(*team, id, Stat::Turnovers);
            offensive += TeamTotal(*team, id, Stat::OffensiveRebounds);
            for (const PlayerPtr& player : team->GetPlayersFromTeam()) {
                EXPECT_LE(StatOf(*player, id, Stat::PersonalFouls), 6);
                EXPECT_LE(StatOf(*player, id, Stat::Minutes), minutes / 5);
            }
        }
    }
    EXPECT_GT(freeThrows, 20 * 2 * 10);
    EXPECT_GT(turnovers, 20 * 2 * 6);
    EXPECT_GT(offensive, 20 * 2 * 4);
}

TEST_F(SimulatorRealisticTest, ComputerTeamsRotateTenPlayersAndNobodyPlaysTheWholeMatch) {
    engine::Random::Seed(23);
    for (int id = 0; id < 10; ++id) {
        Match match(id, 1, 0, 1);
        simulator->SimulateMatch(match, -1);
    }
    for (const TeamPtr& team : {home, away}) {
        int played = 0;
        for (const PlayerPtr& player : team->GetPlayersFromTeam()) {
            int minutes = 0;
            for (int id = 0; id < 10; ++id) {
                minutes += StatOf(*player, id, Stat::Minutes);
            }
            played += minutes >= 10 * 8 ? 1 : 0;
            EXPECT_LE(minutes, 10 * 44) << player->GetPlayerID();
        }
        EXPECT_GE(played, 9) << team->GetTeamID();
    }
}

TEST(StartingLineupPlanTest, ACoachStartsTheBestOfEachPositionAndRotatesTheNext) {
    SimulatorScene scene;
    struct Case {
        std::vector<int> centerRatings;
        std::vector<int> minutes;
    };
    const std::vector<Case> cases = {
        {{80, 60, 50}, {36, 12, 0}},
        {{50, 70}, {14, 34}},
        {{55}, {30}},
        {{60, 60}, {31, 17}},
    };
    for (const Case& c : cases) {
        PlayerList roster;
        for (int rating : c.centerRatings) {
            roster.push_back(MakePlayer(kCenter, rating, 1));
        }
        EXPECT_EQ(StartingLineup::PlanMinutes(roster), c.minutes) << c.centerRatings.front();
    }
}

}  // namespace
}  // namespace cw
