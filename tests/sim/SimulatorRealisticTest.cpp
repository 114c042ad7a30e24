#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "model/StartingLineup.h"
#include "season/Match.h"
#include "sim/MatchRecording.h"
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

    // Plays the match under the realistic rules and books it, as the league's weeks do.
    bool Play(Match& match) {
        MatchConditions conditions;
        conditions.userTeamID = scene.gameManager->GetTeamID();
        conditions.policy = MatchPolicy::Realistic;
        return scene.league->PlayMatch(*simulator, match, conditions);
    }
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
    const std::vector<std::string> lineup = home->GetLineup();

    FirstFives fives;
    simulator->SetObserver(&fives);
    Match match(1, 1, 0, 1);
    Play(match);
    simulator->SetObserver(nullptr);
    ASSERT_TRUE(fives.seen);
    EXPECT_NE(std::find(fives.home.begin(), fives.home.end(), chosen.get()), fives.home.end());
    // The rest of the lineup the user set starts with him, and it is still his lineup after
    // the match, for the next one.
    EXPECT_EQ(home->GetLineup(), lineup);
    for (const std::string& id : lineup) {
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
        Play(match);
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
        Play(match);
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

// A thin roster: one center, a star, and no shooting guard at all. The minutes nobody of a
// position holds go down the bench, so the star is not kept on court for the whole match and
// the ninth man plays, whether a computer coach plans the minutes or the user had them
// assigned automatically.
TEST_F(SimulatorRealisticTest, AThinPositionsMinutesGoDownTheBenchNotToTheStar) {
    struct Case {
        const char* name;
        bool user;
    };
    for (const Case& c : {Case{"computer coach", false}, Case{"user's automatic minutes", true}}) {
        PlayerList thin = {MakePlayer(kCenter, 80, 2)};
        for (std::string_view position : {kPointGuard, kPointGuard, kSmallForward, kSmallForward,
                                          kSmallForward, kPowerForward, kPowerForward,
                                          kPowerForward}) {
            thin.push_back(MakePlayer(position, 55, 2));
        }
        const TeamPtr team = scene.AddTeam(2 + static_cast<int>(c.user), thin);
        if (c.user) {
            scene.gameManager->SetSelectedTeamID(team->GetTeamID());
            StartingLineup::AutoAssignMinutes(team->GetPlayersFromTeam(), MatchPolicy::Realistic);
        }
        engine::Random::Seed(29);
        // Enough matches that one seed's draws do not decide it; the bound is the real league's
        // most minutes a game (the fault played him all 48).
        constexpr int kMatches = 30;
        const int firstID = 100 * (2 + static_cast<int>(c.user));
        for (int id = firstID; id < firstID + kMatches; ++id) {
            Match match(id, 1, team->GetTeamID(), 1);
            Play(match);
        }
        std::vector<int> minutes;
        for (const PlayerPtr& player : team->GetPlayersFromTeam()) {
            int total = 0;
            for (int id = firstID; id < firstID + kMatches; ++id) {
                total += StatOf(*player, id, Stat::Minutes);
            }
            minutes.push_back(total);
        }
        std::sort(minutes.begin(), minutes.end(), std::greater<>());
        EXPECT_LE(minutes.front(), kMatches * 42) << c.name;
        EXPECT_GE(minutes[8], kMatches * 10) << c.name;
        scene.gameManager->SetSelectedTeamID(-1);
    }
}

// A plan the user typed himself is his to keep: five players planned for a whole match each play
// it from the first redraw on (the pre-match five has the tip), but for fouling out or an injury.
TEST_F(SimulatorRealisticTest, TheUsersOwnPlanOfFortyEightMinutesIsPlayed) {
    scene.gameManager->SetSelectedTeamID(home->GetTeamID());
    std::vector<PlayerPtr> planned;
    for (const PlayerPtr& player : home->GetPlayersFromTeam()) {
        const bool first = std::none_of(planned.begin(), planned.end(), [&](const PlayerPtr& p) {
            return p->GetPosition() == player->GetPosition();
        });
        player->SetMinutes(first ? 48 : 0);
        if (first) {
            planned.push_back(player);
        }
    }
    ASSERT_EQ(planned.size(), 5u);
    engine::Random::Seed(37);
    constexpr int kMatches = 6;
    int full = 0;
    for (int id = 0; id < kMatches; ++id) {
        Match match(id, 1, home->GetTeamID(), away->GetTeamID());
        Play(match);
        for (const PlayerPtr& player : planned) {
            // Six fouls put him out; an injury would too (the booking step sets it).
            const bool out = StatOf(*player, id, Stat::PersonalFouls) >= 6 || player->IsInjured();
            full += StatOf(*player, id, Stat::Minutes) >= 46 || out ? 1 : 0;
        }
    }
    EXPECT_EQ(full, kMatches * 5);
    scene.gameManager->SetSelectedTeamID(-1);
}

// A shot is harder against a better defence: the same shooters make fewer of their threes (no
// three is blocked, so only the defence's rating is left to tell) against five rated 70 than
// against five rated 50.
TEST_F(SimulatorRealisticTest, TheSameShootersMakeFewerThreesAgainstABetterDefence) {
    const auto squad = [](int teamID, int rating) {
        PlayerList players;
        for (int i = 0; i < 2; ++i) {
            for (std::string_view position : kLineupPositions) {
                players.push_back(MakePlayer(position, rating, teamID));
            }
        }
        return players;
    };
    const TeamPtr shooters = scene.AddTeam(2, squad(2, 60));
    const TeamPtr weak = scene.AddTeam(3, squad(3, 50));
    const TeamPtr strong = scene.AddTeam(4, squad(4, 70));
    engine::Random::Seed(31);
    constexpr int kMatches = 20;
    std::vector<float> percent;
    for (const TeamPtr& defence : {weak, strong}) {
        int attempted = 0;
        int made = 0;
        for (int i = 0; i < kMatches; ++i) {
            const int id = 100 * defence->GetTeamID() + i;
            Match match(id, 1, shooters->GetTeamID(), defence->GetTeamID());
            Play(match);
            attempted += TeamTotal(*shooters, id, Stat::ThreePointersAttempted);
            made += TeamTotal(*shooters, id, Stat::ThreePointersMade);
        }
        ASSERT_GT(attempted, kMatches * 15);
        percent.push_back(100.0f * static_cast<float>(made) / static_cast<float>(attempted));
    }
    EXPECT_GT(percent[0] - percent[1], 5.0f) << percent[0] << " against 50, " << percent[1]
                                             << " against 70";
}

// The live watcher sees every realistic possession with the player who finished it, and its
// box score after the last possession adds up to the match's records, free throws, turnovers
// and fouls included; the play-by-play tells the fouls, free throws and turnovers.
TEST_F(SimulatorRealisticTest, TheWatcherSeesWhoFinishedEachPossessionAndTheWholeBoxScore) {
    engine::Random::Seed(5);
    scene.gameManager->SetSelectedTeamID(0);
    MatchRecorder recorder(0);
    simulator->SetObserver(&recorder);
    Match match(3, 1, 0, 1);
    Play(match);
    simulator->SetObserver(nullptr);
    const MatchRecordingPtr recording = recorder.Finish("Home", "Away");
    ASSERT_NE(recording, nullptr);
    ASSERT_GT(recording->GetPossessions().size(), 150u);
    EXPECT_EQ(recording->GetFinalScore(), match.GetScore());
    int fouls = 0;
    int freeThrows = 0;
    int turnovers = 0;
    for (size_t i = 0; i < recording->GetPossessions().size(); ++i) {
        const std::string line = recording->Line(i);
        EXPECT_EQ(line.find("nobody on court"), std::string::npos) << line;
        fouls += line.find("oul") != std::string::npos ? 1 : 0;
        freeThrows += line.find("free throw") != std::string::npos ? 1 : 0;
        turnovers += line.find("steals the ball from") != std::string::npos ||
                             line.find("throws the ball away") != std::string::npos ||
                             line.find("travels") != std::string::npos
                         ? 1
                         : 0;
    }
    EXPECT_GT(fouls, 10);
    EXPECT_GT(freeThrows, 5);
    EXPECT_GT(turnovers, 5);
    for (const TeamPtr& team : {home, away}) {
        int points = 0;
        for (const MatchRecording::BoxLine& line :
             recording->BoxScoreAfter(recording->GetPossessions().size(), team->GetTeamID())) {
            SCOPED_TRACE(line.player->GetPlayerID());
            EXPECT_EQ(line.minutes, StatOf(*line.player, 3, Stat::Minutes));
            EXPECT_EQ(line.points, RecordOf(*line.player, 3)->GetPoints());
            EXPECT_EQ(line.rebounds, StatOf(*line.player, 3, Stat::Rebounds));
            EXPECT_EQ(line.assists, StatOf(*line.player, 3, Stat::Assists));
            EXPECT_EQ(line.freeThrowsMade, StatOf(*line.player, 3, Stat::FreeThrowsMade));
            EXPECT_EQ(line.freeThrowsAttempted,
                      StatOf(*line.player, 3, Stat::FreeThrowsAttempted));
            EXPECT_EQ(line.turnovers, StatOf(*line.player, 3, Stat::Turnovers));
            EXPECT_EQ(line.fouls, StatOf(*line.player, 3, Stat::PersonalFouls));
            points += line.points;
        }
        EXPECT_EQ(points, TeamPoints(*team, 3));
    }
}

// Each tactics option moves the figure its text names, against every team at the first
// options, over the same seeded matches.
TEST_F(SimulatorRealisticTest, EachTacticsOptionChangesWhatItSays) {
    // Every season of matches gets match IDs of its own: a record is kept per match.
    int nextMatchID = 100;
    const auto play = [this, &nextMatchID](const TeamTactics& tactics) {
        engine::Random::Seed(41);
        simulator->SetEveryoneTactics(tactics);
        std::array<int, kStatCount> totals{};
        constexpr int kMatches = 80;
        for (int i = 0; i < kMatches; ++i) {
            const int id = nextMatchID++;
            Match match(id, 1, 0, 1);
            Play(match);
            for (const TeamPtr& team : {home, away}) {
                for (int stat = 0; stat < kStatCount; ++stat) {
                    totals[static_cast<size_t>(stat)] +=
                        TeamTotal(*team, id, static_cast<Stat>(stat));
                }
            }
        }
        simulator->SetEveryoneTactics(std::nullopt);
        return totals;
    };
    const auto at = [](const std::array<int, kStatCount>& totals, Stat stat) {
        return static_cast<double>(totals[static_cast<size_t>(stat)]);
    };
    // Field-goal attempts plus the free throws' possessions and turnovers, less offensive
    // rebounds: the possessions of the box score.
    const auto possessions = [&at](const std::array<int, kStatCount>& t) {
        return at(t, Stat::TwoPointersAttempted) + at(t, Stat::ThreePointersAttempted) +
               0.44 * at(t, Stat::FreeThrowsAttempted) + at(t, Stat::Turnovers) -
               at(t, Stat::OffensiveRebounds);
    };
    const auto threeShare = [&at](const std::array<int, kStatCount>& t) {
        return at(t, Stat::ThreePointersAttempted) /
               (at(t, Stat::TwoPointersAttempted) + at(t, Stat::ThreePointersAttempted));
    };
    const auto offensiveShare = [&at](const std::array<int, kStatCount>& t) {
        return at(t, Stat::OffensiveRebounds) / at(t, Stat::Rebounds);
    };
    const auto base = play(TeamTactics{});
    struct Case {
        const char* name;
        int choice;
        int option;
        std::function<double(const std::array<int, kStatCount>&)> figure;
        // +1: the option raises the figure; -1: it lowers it.
        int direction;
    };
    const std::vector<Case> cases = {
        {"inside game: fewer threes", 0, 1, threeShare, -1},
        {"perimeter shooting: more threes", 0, 2, threeShare, +1},
        {"2-3 zone: more threes allowed", 1, 1, threeShare, +1},
        {"3-2 zone: fewer threes allowed", 1, 2, threeShare, -1},
        {"press: more steals", 1, 3, [&at](const auto& t) { return at(t, Stat::Steals); }, +1},
        {"press: more fouls", 1, 3, [&at](const auto& t) { return at(t, Stat::PersonalFouls); },
         +1},
        {"slow pace: fewer possessions", 2, 1, possessions, -1},
        {"fast pace: more possessions", 2, 2, possessions, +1},
        {"crash the boards: more offensive rebounds", 3, 1, offensiveShare, +1},
        {"get back: fewer offensive rebounds", 3, 2, offensiveShare, -1},
        {"shoot early: more possessions", 4, 2, possessions, +1},
        {"shoot early: fewer turnovers a possession", 4, 2,
         [&at, &possessions](const auto& t) { return at(t, Stat::Turnovers) / possessions(t); },
         -1},
        {"work for the open shot: a better field-goal percentage", 4, 1,
         [&at](const auto& t) {
             return (at(t, Stat::TwoPointersMade) + at(t, Stat::ThreePointersMade)) /
                    (at(t, Stat::TwoPointersAttempted) + at(t, Stat::ThreePointersAttempted));
         },
         +1},
    };
    for (const Case& c : cases) {
        const auto totals = play(TeamTactics{}.With(c.choice, c.option));
        const double change = c.figure(totals) - c.figure(base);
        EXPECT_GT(change * c.direction, 0.0) << c.name << ": " << c.figure(base) << " -> "
                                             << c.figure(totals);
    }
}

// A computer coach plays to what his rotation is good at.
TEST(SuitingTacticsTest, ACoachPicksTheTacticsOfHisRostersStrengths) {
    struct Case {
        const char* name;
        std::vector<std::pair<Skill, float>> skills;
        TeamTactics expected;
    };
    TeamTactics shooters;
    shooters.offence = OffenceFocus::Perimeter;
    TeamTactics runners;
    runners.offence = OffenceFocus::FastBreak;
    runners.defence = DefenceScheme::FullCourtPress;
    runners.pace = PaceChoice::Fast;
    TeamTactics bigs;
    bigs.offence = OffenceFocus::Inside;
    bigs.defence = DefenceScheme::ZoneTwoThree;
    bigs.boards = BoardsChoice::Crash;
    bigs.pace = PaceChoice::Slow;
    const std::vector<Case> cases = {
        {"even", {}, TeamTactics{}},
        {"shooters", {{Skill::Three_Point_Shooting, 64.0f}}, shooters},
        {"runners", {{Skill::Speed, 65.0f}, {Skill::Stealing, 60.0f}}, runners},
        {"bigs",
         {{Skill::Layups, 63.0f},
          {Skill::Dunking, 63.0f},
          {Skill::Blocking, 62.0f},
          {Skill::Rebounding, 64.0f},
          {Skill::Speed, 45.0f}},
         bigs},
    };
    for (const Case& c : cases) {
        std::array<float, kBasketballSkillCount> profile;
        profile.fill(52.0f);
        profile[static_cast<size_t>(Skill::Stealing)] = 48.0f;
        profile[static_cast<size_t>(Skill::Passing)] = 47.0f;
        profile[static_cast<size_t>(Skill::Playmaking)] = 47.0f;
        for (const auto& [skill, value] : c.skills) {
            profile[static_cast<size_t>(skill)] = value;
        }
        EXPECT_EQ(BasketballMatchSimulator::SuitingTactics(profile).Choices(), c.expected.Choices())
            << c.name;
    }
}

TEST(TeamTacticsTest, StoredChoicesMapOntoTheOptionsAndUnknownOnesAreTheFirst) {
    struct Case {
        std::vector<int> stored;
        std::vector<int> read;
    };
    const std::vector<Case> cases = {
        {{}, {0, 0, 0, 0, 0}},
        {{2, 3, 1, 2, 1}, {2, 3, 1, 2, 1}},
        {{4, -1, 3, 7, 2, 9}, {0, 0, 0, 0, 2}},
        {{1}, {1, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TeamTactics::FromChoices(c.stored).Choices(), c.read);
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

// "Assign minutes automatically" under the realistic rules gives the user the coach's plan: a
// position with one fit player does not plan him for the whole match, a stand-in takes the rest.
TEST(StartingLineupPlanTest, TheUsersAutomaticMinutesAreTheCoachsPlan) {
    SimulatorScene scene;
    struct Case {
        std::vector<int> centerRatings;
        std::vector<bool> injured;
        std::vector<int> minutes;
    };
    const std::vector<Case> cases = {
        {{80, 60, 50}, {false, false, false}, {36, 12, 0}},
        {{55}, {false}, {30}},
        {{70, 60}, {true, false}, {0, 31}},
        {{60, 60, 40}, {false, false, true}, {31, 17, 0}},
    };
    for (const Case& c : cases) {
        PlayerList roster;
        for (size_t i = 0; i < c.centerRatings.size(); ++i) {
            roster.push_back(MakePlayer(kCenter, c.centerRatings[i], 1, 5));
            roster.back()->SetInjuredMatches(c.injured[i] ? 3 : 0);
        }
        StartingLineup::AutoAssignMinutes(roster, MatchPolicy::Realistic);
        std::vector<int> minutes;
        for (const PlayerPtr& player : roster) {
            minutes.push_back(player->GetMinutes());
        }
        EXPECT_EQ(minutes, c.minutes) << c.centerRatings.front();
    }
}

}  // namespace
}  // namespace cw
