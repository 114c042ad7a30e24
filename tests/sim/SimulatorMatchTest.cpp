#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "season/Match.h"
#include "sim/SimulatorFixture.h"

namespace cw {
namespace {

using testing::FivePlayers;
using testing::GeneratedSquad;
using testing::OnlyMove;
using testing::PlainSettings;
using testing::SimulatorScene;
using testing::TeamPoints;
using testing::TeamTotal;

Config ShippedConfig() {
    Config config;
    std::string error;
    EXPECT_TRUE(Config::Load("Config/basketball", config, error)) << error;
    return config;
}

std::shared_ptr<BasketballMatchSimulator> ShippedSimulator() {
    std::string error;
    auto simulator = BasketballMatchSimulator::FromAsset(error);
    EXPECT_NE(simulator, nullptr) << error;
    return simulator;
}

// Counts what a match leaves behind that its record does not keep: the possessions (read from
// the result when the match is announced) and each team's lineup redraws.
class MatchWatcher {
public:
    MatchWatcher()
        : _played(Match::OnMatchPlayed.Subscribe(
              [this](Match&, const MatchResult& result) { possessions = result.possessions.size(); })),
          _lineups(Team::OnLineupChanged.Subscribe(
              [this](Team& team) { ++redraws[team.GetTeamID()]; })) {}

    size_t possessions = 0;
    std::map<int, int> redraws;

private:
    engine::Subscription _played;
    engine::Subscription _lineups;
};

// ---- A whole match ----------------------------------------------------------------------------

class SimulatorMatchTest : public ::testing::Test {
protected:
    SimulatorScene scene{ShippedConfig()};
    TeamPtr home = scene.AddTeam(0, GeneratedSquad(0, 70));
    TeamPtr away = scene.AddTeam(1, GeneratedSquad(1, 70));
    std::shared_ptr<BasketballMatchSimulator> simulator = ShippedSimulator();
};

TEST_F(SimulatorMatchTest, TheBoxScoreAddsUpToTheResult) {
    engine::Random::Seed(41);
    for (int id = 0; id < 20; ++id) {
        Match match(id, 1, 0, 1);
        MatchWatcher watcher;
        scene.Play(*simulator, match, -1);

        ASSERT_TRUE(match.GetMatchStatus());
        EXPECT_TRUE(match.GetPossessionResults().empty());
        const auto [homePoints, awayPoints] = match.GetScore();
        EXPECT_NE(homePoints, awayPoints);
        EXPECT_EQ(TeamPoints(*home, id), homePoints);
        EXPECT_EQ(TeamPoints(*away, id), awayPoints);
        EXPECT_GT(homePoints, 60);
        EXPECT_LT(homePoints, 170);
        // Every missed shot is rebounded by one side or the other.
        int misses = 0;
        int rebounds = 0;
        for (const TeamPtr& team : {home, away}) {
            misses += TeamTotal(*team, id, Stat::TwoPointersAttempted) -
                      TeamTotal(*team, id, Stat::TwoPointersMade) +
                      TeamTotal(*team, id, Stat::ThreePointersAttempted) -
                      TeamTotal(*team, id, Stat::ThreePointersMade);
            rebounds += TeamTotal(*team, id, Stat::Rebounds);
            // Each redraw puts five players on court for two minutes.
            EXPECT_EQ(TeamTotal(*team, id, Stat::Minutes), 10 * watcher.redraws[team->GetTeamID()]);
            EXPECT_EQ(TeamTotal(*team, id, Stat::FreeThrowsAttempted), 0);
        }
        EXPECT_EQ(rebounds, misses);
        // Three full periods of 720 seconds with a redraw at each start and after every 120
        // seconds or more of play; a level score can end the fourth early.
        EXPECT_GE(watcher.redraws[0], 3 * 6 + 1);
        EXPECT_LE(watcher.redraws[0], 4 * 7 + 2);
        EXPECT_EQ(watcher.redraws[0], watcher.redraws[1]);
    }
}

TEST_F(SimulatorMatchTest, OnlyPlayersWhoSteppedOnCourtHaveARecord) {
    Match match(3, 1, 0, 1);
    scene.Play(*simulator, match, -1);
    for (const TeamPtr& team : {home, away}) {
        for (const PlayerPtr& player : team->GetPlayersFromTeam()) {
            if (const PlayerMatchStats* record = testing::RecordOf(*player, 3)) {
                EXPECT_GE(record->GetTotal(Stat::Minutes), 2);
                EXPECT_EQ(record->GetTotal(Stat::Minutes) % 2, 0);
            }
        }
    }
}

TEST_F(SimulatorMatchTest, ATeamThatIsNotInTheLeagueLeavesTheMatchUnplayed) {
    Match match(5, 1, 0, 9);
    engine::LogCapture log;
    scene.Play(*simulator, match, -1);
    EXPECT_FALSE(match.GetMatchStatus());
    EXPECT_EQ(match.GetScore(), std::make_pair(0, 0));
    EXPECT_TRUE(log.Contains("Match 5 cannot be played"));
    EXPECT_EQ(testing::RecordOf(*home->GetPlayersFromTeam()[0], 5), nullptr);
}

TEST(SimulatorMissingPositionTest, NobodyPlaysMoreThanTheMatchLasts) {
    // A squad without centers: before, its weakest player held a second slot and was credited
    // for both, up to twice the match.
    SimulatorScene scene{ShippedConfig()};
    PlayerList squad;
    for (const PlayerPtr& player : GeneratedSquad(0, 70)) {
        if (player->GetPosition() != "Center") {
            squad.push_back(player);
        }
    }
    TeamPtr home = scene.AddTeam(0, squad);
    TeamPtr away = scene.AddTeam(1, GeneratedSquad(1, 70));
    auto simulator = ShippedSimulator();
    engine::Random::Seed(3);
    for (int id = 0; id < 10; ++id) {
        Match match(id, 1, 0, 1);
        MatchWatcher watcher;
        scene.Play(*simulator, match, -1);
        const int matchMinutes = 2 * watcher.redraws[0];
        EXPECT_EQ(TeamTotal(*home, id, Stat::Minutes), 5 * matchMinutes);
        for (const PlayerPtr& player : squad) {
            if (const PlayerMatchStats* record = testing::RecordOf(*player, id)) {
                EXPECT_LE(record->GetTotal(Stat::Minutes), matchMinutes);
            }
        }
    }
}

TEST(SimulatorEmptyRosterTest, ATeamWithoutPlayersCannotPlay) {
    SimulatorScene scene;
    TeamPtr home = scene.AddTeam(0, FivePlayers(0, 50));
    scene.AddTeam(1, {});
    BasketballMatchSimulator simulator(PlainSettings({OnlyMove(Move::TwoPointer)}));
    Match match(1, 1, 0, 1);
    engine::LogCapture log;
    scene.Play(simulator, match, -1);
    EXPECT_FALSE(match.GetMatchStatus());
    EXPECT_TRUE(log.Contains("has no players"));
    EXPECT_EQ(testing::RecordOf(*home->GetPlayersFromTeam()[0], 1), nullptr);
}

// ---- The end of the fourth period -------------------------------------------------------------

// Every possession is one shot of 2 to 5 seconds that always goes in, so the score is level
// after every away possession.
class SimulatorFourthPeriodTest : public ::testing::Test {
protected:
    SimulatorScene scene;
    TeamPtr home = scene.AddTeam(0, FivePlayers(0, 50));
    TeamPtr away = scene.AddTeam(1, FivePlayers(1, 50));
};

TEST_F(SimulatorFourthPeriodTest, ALevelScoreLeavesOneShotClockEachTime) {
    // Scores alternate, so the fourth period is level after every away possession and always
    // has one shot clock left: only the guard against endless play ends it.
    BasketballMatchSimulator simulator(PlainSettings({OnlyMove(Move::TwoPointer)}));
    Match match(1, 1, 0, 1);
    MatchWatcher watcher;
    engine::LogCapture log;
    scene.Play(simulator, match, -1);
    EXPECT_TRUE(match.GetMatchStatus());
    EXPECT_TRUE(log.Contains("still level after 200 extra shot clocks"));
    // Three periods of at least 720 / 5 possessions each, then the fourth goes on.
    EXPECT_GE(watcher.possessions, 3u * 720u / 5u + 400u);
}

TEST(SimulatorLevelRuleTest, ShippedSettingsNeverEndAMatchLevel) {
    SimulatorScene scene{ShippedConfig()};
    auto simulator = ShippedSimulator();
    TeamPtr home = scene.AddTeam(0, FivePlayers(0, 60));
    TeamPtr away = scene.AddTeam(1, FivePlayers(1, 60));
    engine::LogCapture log;
    for (int id = 0; id < 300; ++id) {
        Match match(id, 1, 0, 1);
        scene.Play(*simulator, match, -1);
        const auto [homePoints, awayPoints] = match.GetScore();
        ASSERT_NE(homePoints, awayPoints) << "match " << id;
    }
    EXPECT_FALSE(log.Contains("still level"));
}

TEST_F(SimulatorFourthPeriodTest, AMatchNobodyCanScoreInStillEnds) {
    BasketballMatchSimulator simulator(PlainSettings({OnlyMove(Move::TwoPointer)}, {0.0f, 0.0f}));
    Match match(1, 1, 0, 1);
    engine::LogCapture log;
    scene.Play(simulator, match, -1);
    EXPECT_TRUE(match.GetMatchStatus());
    EXPECT_EQ(match.GetScore(), std::make_pair(0, 0));
    EXPECT_TRUE(log.Contains("still level"));
}

// ---- Favoured teams ---------------------------------------------------------------------------

class SimulatorForceWinTest : public ::testing::Test {
protected:
    SimulatorScene scene{ShippedConfig()};
    std::shared_ptr<BasketballMatchSimulator> simulator = ShippedSimulator();

    int HomeWins(const TeamPtr& home, const TeamPtr& away, int teamToForceWin, int matches) {
        int wins = 0;
        for (int i = 0; i < matches; ++i) {
            Match match(_nextID++, 1, home->GetTeamID(), away->GetTeamID());
            scene.Play(*simulator, match, teamToForceWin);
            wins += match.GetWinStatForTeam(home->GetTeamID()).first;
        }
        return wins;
    }

private:
    int _nextID = 0;
};

TEST_F(SimulatorForceWinTest, AFavouredTeamWinsMostMatchesAgainstAnEqualOne) {
    engine::Random::Seed(43);
    TeamPtr one = scene.AddTeam(0, GeneratedSquad(0, 70));
    TeamPtr two = scene.AddTeam(1, GeneratedSquad(1, 70));
    const int evenWins = HomeWins(one, two, -1, 100);
    EXPECT_GT(evenWins, 30);
    EXPECT_LT(evenWins, 70);
    // Favouring lifts only the favoured side's own actions, so it tilts the match rather than
    // deciding it.
    EXPECT_GE(HomeWins(one, two, 0, 100), 65);
    EXPECT_LE(HomeWins(one, two, 1, 100), 35);
}

TEST_F(SimulatorForceWinTest, FavouringAWeakTeamLiftsItsChances) {
    engine::Random::Seed(47);
    TeamPtr weak = scene.AddTeam(0, GeneratedSquad(0, 55));
    TeamPtr strong = scene.AddTeam(1, GeneratedSquad(1, 85));
    const int unfavoured = HomeWins(weak, strong, -1, 150);
    const int favoured = HomeWins(weak, strong, 0, 150);
    EXPECT_LT(unfavoured, 30);
    EXPECT_GE(favoured, unfavoured + 20);
}

}  // namespace
}  // namespace cw
