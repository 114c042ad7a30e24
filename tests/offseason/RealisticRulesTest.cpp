// The Realistic rule set's parts, each on a record or a small league made for the case.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/ConfigManager.h"
#include "core/PositionConfig.h"
#include "engine/Random.h"
#include "model/ConfigFixture.h"
#include "model/Contract.h"
#include "model/Player.h"
#include "model/PlayerSkill.h"
#include "model/RecordsFixture.h"
#include "model/Team.h"
#include "offseason/RealisticRules.h"

namespace cw {
namespace {

using namespace realistic;

class RealisticRulesTest : public ::testing::Test {
protected:
    // A player of a uniform basketball position with every skill at `skill`.
    PlayerPtr MakePlayer(int age, Potential potential, int skill, const char* position = "Center") {
        auto player = std::make_shared<Player>();
        player->SetAge(age);
        player->AssignPotential(potential);
        std::vector<PlayerSkill> skills;
        for (int s = 0; s <= static_cast<int>(Skill::Blocking); ++s) {
            skills.emplace_back(static_cast<Skill>(s), skill);
        }
        player->SetSkills(std::move(skills));
        testing::SetField(*player, "_position", std::string(position));
        player->CalculateRatingForPosition();
        player->SetStartSeasonRating(player->GetRating());
        return player;
    }

    // A season of rolls.
    static void Season(Player& player, float coach = 1.0f) {
        for (int roll = 0; roll < static_cast<int>(kRollsPerSeason); ++roll) {
            RealisticRules().Development().Roll(player, coach);
        }
    }

    testing::ConfigScene config{testing::TestConfig()};
};

TEST_F(RealisticRulesTest, TheSeasonTrendFollowsTheAgeCurve) {
    const struct {
        int age;
        int rating;
        Potential potential;
        float trend;
    } cases[] = {
        {20, 50, Potential::Elite, 5.0f},  // far below the peak: full growth
        {20, Peak(Potential::Elite) - 3, Potential::Elite, 2.5f},  // three points below: half
        {22, Peak(Potential::Elite), Potential::Elite, 0.0f},      // at the peak
        {21, 40, Potential::Filler, 0.7f},                         // a filler hardly grows
        {26, Peak(Potential::Starter) - 6, Potential::Starter, kLateGrowth},  // late growth
        {29, 50, Potential::Elite, 0.0f},                                     // the plateau
        {32, 70, Potential::Starter, -1.5f},                                  // decline from 31
        {34, 70, Potential::Starter, -3.0f},                                  // faster from 34
        {37, 70, Potential::Starter, -4.5f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(SeasonTrend(c.age, c.rating, c.potential), c.trend)
            << c.age << " " << c.rating;
    }
}

TEST_F(RealisticRulesTest, YoungPlayersGrowAndOldOnesDeclineOverASeason) {
    engine::Random::Seed(31);
    const struct {
        int age;
        Potential potential;
        int skill;
        float coach;
        double lowest;
        double highest;
    } cases[] = {
        {20, Potential::Elite, 45, 1.0f, 3.5, 6.5},
        {20, Potential::Elite, 45, 1.4f, 4.5, 9.0},  // the coach's boost raises the growth
        {29, Potential::Starter, 66, 1.0f, -1.0, 1.0},
        {35, Potential::Starter, 66, 1.0f, -5.0, -2.5},
    };
    for (const auto& c : cases) {
        double change = 0.0;
        constexpr int kPlayers = 200;
        for (int i = 0; i < kPlayers; ++i) {
            const PlayerPtr player = MakePlayer(c.age, c.potential, c.skill);
            Season(*player, c.coach);
            change += player->GetRating() - player->GetStartSeasonRating();
        }
        const double mean = change / kPlayers;
        EXPECT_GE(mean, c.lowest) << c.age << " " << c.coach;
        EXPECT_LE(mean, c.highest) << c.age << " " << c.coach;
    }
}

TEST_F(RealisticRulesTest, SkillsStayWithinZeroAndNinetyNine) {
    engine::Random::Seed(5);
    const PlayerPtr top = MakePlayer(19, Potential::Elite, 99);
    const PlayerPtr bottom = MakePlayer(38, Potential::Filler, 0);
    for (int season = 0; season < 10; ++season) {
        Season(*top, 2.0f);
        Season(*bottom);
    }
    for (const PlayerSkill& skill : top->GetSkills()) {
        EXPECT_LE(skill.GetRatingForSkill(), 99);
    }
    for (const PlayerSkill& skill : bottom->GetSkills()) {
        EXPECT_GE(skill.GetRatingForSkill(), 0);
    }
}

TEST_F(RealisticRulesTest, AskingSalariesFollowRatingAndAge) {
    constexpr int kMinimum = 1000000;
    EXPECT_EQ(AskingSalary(10, 27, kMinimum), kMinimum);
    EXPECT_LT(AskingSalary(55, 27, kMinimum), AskingSalary(65, 27, kMinimum));
    EXPECT_LT(AskingSalary(65, 27, kMinimum), AskingSalary(75, 27, kMinimum));
    // In his prime a player asks the most for his rating.
    EXPECT_LT(AskingSalary(65, 21, kMinimum), AskingSalary(65, 27, kMinimum));
    EXPECT_LT(AskingSalary(65, 35, kMinimum), AskingSalary(65, 27, kMinimum));
    // The first league's typical player (55 at 28) asks a quarter more than the first league's
    // pricing gives him on average (55 x 28 x 4,000 = 6.16 M): enough that fifteen players
    // fill a 120 M cap.
    EXPECT_NEAR(AskingSalary(55, 28, kMinimum), 7.7e6, 1e4);
}

TEST_F(RealisticRulesTest, CareersEndForAgeAndDecline) {
    const struct {
        int age;
        int rating;
        bool retires;
    } cases[] = {{39, 80, true}, {38, 60, false}, {36, 49, true},  {36, 50, false},
                 {33, 41, true}, {33, 42, false}, {30, 30, false}, {25, 20, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(RetiresForAge(c.age, c.rating), c.retires) << c.age << " " << c.rating;
        const PlayerPtr player = MakePlayer(c.age, Potential::Starter, c.rating);
        EXPECT_EQ(RealisticRules().Rosters().RetiresWhenContractEnds(*player), c.retires);
    }
    EXPECT_TRUE(
        ClassicRules().Rosters().RetiresWhenContractEnds(*MakePlayer(25, Potential::Elite, 70)));
}

TEST_F(RealisticRulesTest, ProspectsAreYoungAndBelowTheirPeak) {
    engine::Random::Seed(12);
    PlayerList prospects;
    for (int i = 0; i < 300; ++i) {
        prospects.push_back(std::make_shared<Player>(
            kDraftProspect, "A", "B",
            *config.Context().Configuration().GetCurrentConfig().PositionConfig.GetPosition(
                "Center"),
            60));
    }
    RealisticRules().Draft().ShapeClass(prospects,
                                        config.Context().Configuration().GetCurrentConfig());
    int elite = 0;
    for (const PlayerPtr& prospect : prospects) {
        EXPECT_GE(prospect->GetAge(), kYoungestProspect);
        EXPECT_LE(prospect->GetAge(), kOldestProspect);
        EXPECT_LT(prospect->GetRating(), Peak(prospect->GetPotential()));
        EXPECT_EQ(prospect->GetSeasonImprovement(), 0);
        elite += prospect->GetPotential() == Potential::Elite ? 1 : 0;
    }
    EXPECT_GT(elite, 0);
    EXPECT_LT(elite, 30);
}

TEST_F(RealisticRulesTest, AComputerTeamFillsItsRosterFromThePoolWithEveryPositionCovered) {
    engine::Random::Seed(3);
    const Config& settings = config.Context().Configuration().GetCurrentConfig();
    PlayerList roster;
    for (int i = 0; i < 6; ++i) {
        PlayerPtr player = MakePlayer(27, Potential::Starter, 55, "Point Guard");
        player->SetContract(Contract::WithTerms(5000000, 2));
        roster.push_back(player);
    }
    auto team = std::make_shared<Team>(0, "Computer", 55, roster);
    auto user = std::make_shared<Team>(1, "User", 55, PlayerList{});
    PlayerList pool;
    const char* positions[] = {"Point Guard", "Shooting Guard", "Small Forward", "Power Forward",
                               "Center"};
    for (int i = 0; i < 25; ++i) {
        pool.push_back(MakePlayer(24 + i % 10, Potential::Bench, 40 + i, positions[i % 5]));
    }
    pool.push_back(MakePlayer(34, Potential::Bench, 30, "Center"));
    const TeamList teams = {team, user};
    const LeagueMoment moment{teams, 1, settings};
    PlayerList retired;
    RealisticRules().Rosters().OpenSeason(moment, pool, retired);

    const PlayerList& players = team->GetPlayersFromTeam();
    EXPECT_GE(players.size(), 13u);
    EXPECT_LE(players.size(), 15u);
    for (const char* position : positions) {
        EXPECT_GE(
            std::count_if(players.begin(), players.end(),
                          [position](const PlayerPtr& p) { return p->GetPosition() == position; }),
            2)
            << position;
    }
    EXPECT_LE(team->GetTotalSalaryAmount(), settings.SalaryCap);
    // The user's team is his own to fill; the old unsigned player retires, the young wait.
    EXPECT_TRUE(user->GetPlayersFromTeam().empty());
    // The pool held one player of each age 24 to 33 per position and one of 34: whoever of 33
    // or more was left unsigned retires, and the 34-year-old (rated 30) was never signed.
    ASSERT_FALSE(retired.empty());
    for (const PlayerPtr& gone : retired) {
        EXPECT_GE(gone->GetAge(), kOldestInPool);
    }
    EXPECT_EQ(std::count_if(retired.begin(), retired.end(),
                            [](const PlayerPtr& p) { return p->GetAge() == 34; }),
              1);
    for (const PlayerPtr& waiting : pool) {
        EXPECT_LT(waiting->GetAge(), kOldestInPool);
    }
}

// The first league's ages are scaled, each player's fraction of a year spreading one age's
// players over the scaled years: no age gathers a cohort of several (a plain two-year shift
// put every player of 19, 20 and 21 at 19, and that cohort lifted the mean age past 28 when it
// grew old fifteen seasons later).
TEST_F(RealisticRulesTest, TheFirstLeaguesAgesSpreadWithoutACohortAtAnyAge) {
    constexpr int kPerAge = 20;
    std::map<int, int> byAge;
    for (int age = 19; age <= 39; ++age) {
        for (int i = 0; i < kPerAge; ++i) {
            ++byAge[FirstLeagueAge(age, static_cast<float>(i) / kPerAge)];
        }
    }
    EXPECT_EQ(byAge.begin()->first, kYoungestProspect);
    EXPECT_EQ(byAge.rbegin()->first, 35);
    // 1 / kFirstLeagueAgeScale ages' worth each, the youngest age taking its own.
    for (const auto& [age, count] : byAge) {
        EXPECT_LE(count, 26) << age;
        EXPECT_GE(count, 20) << age;
    }

    // Players' IDs give fractions spread over the year, the same for the same ID.
    std::array<int, 10> tenths{};
    for (int i = 0; i < 2000; ++i) {
        const std::string id = "player-" + std::to_string(i);
        const float fraction = FractionOfYear(id);
        ASSERT_GE(fraction, 0.0f);
        ASSERT_LT(fraction, 1.0f);
        EXPECT_EQ(fraction, FractionOfYear(id));
        ++tenths[static_cast<size_t>(fraction * 10.0f)];
    }
    for (const int count : tenths) {
        EXPECT_GT(count, 140);
        EXPECT_LT(count, 260);
    }
}

TEST_F(RealisticRulesTest, AYoungFirstLeaguePlayerAtHisPeakGetsRoomToGrow) {
    const struct {
        int age;
        int rating;
        Potential potential;
        Potential given;
    } cases[] = {
        {21, 50, Potential::Bench, Potential::Bench},       // below his peak: as he was
        {21, 53, Potential::Bench, Potential::Starter},     // at it: the next one up
        {22, 60, Potential::Bench, Potential::WorldClass},  // past two peaks
        {24, 80, Potential::Starter, Potential::Elite},     // nothing above Elite
        {25, 60, Potential::Filler, Potential::Filler},     // too old to grow
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FirstLeaguePotential(c.age, c.rating, c.potential), c.given)
            << c.age << " " << c.rating;
    }
}

TEST_F(RealisticRulesTest, AProjectionCountsTheDeclineAheadButNoGrowth) {
    const struct {
        int age;
        int rating;
        Potential potential;
        float projected;
    } cases[] = {
        {20, 50, Potential::Elite, 50.0f},    // growth he may or may not show
        {27, 60, Potential::Starter, 60.0f},  // his prime lasts
        {29, 60, Potential::Starter, 58.5f},  // one season of decline ahead
        {33, 60, Potential::Starter, 52.0f},  // -1.5, -3, -3.5
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(ProjectedRating(c.age, c.rating, c.potential), c.projected) << c.age;
    }
}

// A computer team with one place left, choosing between a veteran about to decline and a
// player in his prime rated a little lower: it signs, and keeps, the one in his prime.
TEST_F(RealisticRulesTest, AComputerTeamPrefersAPlayerInHisPrimeToAVeteranAboutToDecline) {
    engine::Random::Seed(8);
    const Config& settings = config.Context().Configuration().GetCurrentConfig();
    const char* positions[] = {"Point Guard", "Shooting Guard", "Small Forward", "Power Forward",
                               "Center"};
    const auto makeTeam = [&](int id, int players, int years) {
        PlayerList roster;
        for (int i = 0; i < players; ++i) {
            PlayerPtr player = MakePlayer(26, Potential::Starter, 50, positions[i % 5]);
            player->SetContract(Contract::WithTerms(2000000, years));
            roster.push_back(player);
        }
        return std::make_shared<Team>(id, "Computer", 55, roster);
    };
    const TeamPtr user = std::make_shared<Team>(9, "User", 55, PlayerList{});

    // Signing from the pool at the season's open.
    {
        const TeamPtr team = makeTeam(0, 14, 3);
        const PlayerPtr veteran = MakePlayer(33, Potential::Starter, 62);
        const PlayerPtr prime = MakePlayer(26, Potential::Starter, 60);
        PlayerList pool = {veteran, prime};
        PlayerList retired;
        const TeamList teams = {team, user};
        RealisticRules().Rosters().OpenSeason(LeagueMoment{teams, 9, settings}, pool, retired);
        const PlayerList& roster = team->GetPlayersFromTeam();
        EXPECT_EQ(std::count(roster.begin(), roster.end(), prime), 1);
        EXPECT_EQ(std::count(roster.begin(), roster.end(), veteran), 0);
        EXPECT_EQ(roster.size(), 15u);
    }
    // Re-signing at the regular season's end.
    {
        const TeamPtr team = makeTeam(0, 14, 3);
        const PlayerPtr veteran = MakePlayer(32, Potential::Starter, 62);
        const PlayerPtr prime = MakePlayer(27, Potential::Starter, 60);
        for (const PlayerPtr& expiring : {veteran, prime}) {
            expiring->SetContract(Contract::WithTerms(2000000, 1));
            team->AddPlayer(expiring);
        }
        const TeamList teams = {team, user};
        RealisticRules().Contracts().ExtendContracts(*team, LeagueMoment{teams, 9, settings});
        EXPECT_GT(prime->GetContract().GetYearsOnContract(), 1);
        EXPECT_EQ(veteran->GetContract().GetYearsOnContract(), 1);
    }
}

TEST_F(RealisticRulesTest, TheFirstLeagueIsYoungerAndPaidByValueWithinTheCap) {
    const struct {
        int age;
        float fraction;
        int firstLeagueAge;
    } ages[] = {{18, 0.5f, 18}, {19, 0.9f, 19}, {20, 0.0f, 19}, {20, 0.9f, 20}, {21, 0.0f, 20},
                {29, 0.5f, 27}, {30, 0.9f, 28}, {39, 0.0f, 35}, {39, 1.0f, 35}};
    for (const auto& c : ages) {
        EXPECT_EQ(FirstLeagueAge(c.age, c.fraction), c.firstLeagueAge)
            << c.age << " " << c.fraction;
    }

    const Config& settings = config.Context().Configuration().GetCurrentConfig();
    // A team of stars whose asks add up to far more than the cap, and a team of cheap players
    // on contracts of the first league's random kind.
    const auto makeTeam = [&](int id, int lowRating, int salary) {
        PlayerList roster;
        for (int i = 0; i < 13; ++i) {
            PlayerPtr player = MakePlayer(24 + i, Potential::Starter, lowRating + i);
            player->SetContract(Contract::WithTerms(salary, 1 + i % 5));
            roster.push_back(player);
        }
        return std::make_shared<Team>(id, "Team", 55, roster);
    };
    const TeamPtr stars = makeTeam(0, 75, 1000000);
    const TeamPtr cheap = makeTeam(1, 40, 1000000);
    const TeamList teams = {stars, cheap};
    RealisticRules().Rosters().ShapeFirstLeague(LeagueMoment{teams, 1, settings});

    const double target = static_cast<double>(settings.SalaryCap) * kFirstLeagueCapShare / 100.0;
    for (const TeamPtr& team : teams) {
        const PlayerList& players = team->GetPlayersFromTeam();
        EXPECT_NEAR(team->GetTotalSalaryAmount(), target, target * 0.001) << team->GetTeamID();
        for (size_t i = 0; i < players.size(); ++i) {
            EXPECT_EQ(players[i]->GetAge(),
                      FirstLeagueAge(24 + static_cast<int>(i),
                                     FractionOfYear(players[i]->GetPlayerID())));
            // A star young enough to grow is given a peak above him.
            if (players[i]->GetAge() <= kLastGrowingAge) {
                EXPECT_TRUE(players[i]->GetPotential() == Potential::Elite ||
                            Peak(players[i]->GetPotential()) > players[i]->GetRating());
            }
            EXPECT_EQ(players[i]->GetContract().GetYearsOnContract(), 1 + static_cast<int>(i) % 5);
            EXPECT_GE(players[i]->GetContract().GetYearlySalary(), settings.MinimumSalary);
            // Paid in the order of what they ask: the better (and not yet old) earn more.
            if (i > 0 && players[i]->GetAge() <= kLastPrimeAge) {
                EXPECT_GT(players[i]->GetContract().GetYearlySalary(),
                          players[i - 1]->GetContract().GetYearlySalary());
            }
        }
    }

    // Classic leaves the league as its file made it.
    const TeamPtr classic = makeTeam(2, 60, 3000000);
    ClassicRules().Rosters().ShapeFirstLeague(LeagueMoment{TeamList{classic}, 1, settings});
    for (size_t i = 0; i < classic->GetPlayersFromTeam().size(); ++i) {
        const Player& player = *classic->GetPlayersFromTeam()[i];
        EXPECT_EQ(player.GetAge(), 24 + static_cast<int>(i));
        EXPECT_EQ(player.GetContract().GetYearlySalary(), 3000000);
    }
}

TEST_F(RealisticRulesTest, TheFirstLeagueIsEvenedWithEachTeamsAndPlayersOrderKept) {
    // Teams of ten players rated base, base+3, ...: the strongest team's best is at the skill
    // ceiling, the weakest team far below the mean.
    const struct {
        int base;
    } cases[] = {{30}, {45}, {55}, {60}, {72}};
    TeamList teams;
    for (size_t t = 0; t < std::size(cases); ++t) {
        PlayerList roster;
        for (int i = 0; i < 10; ++i) {
            roster.push_back(MakePlayer(25, Potential::Starter, cases[t].base + 3 * i));
        }
        teams.push_back(std::make_shared<Team>(static_cast<int>(t), "Team", 55, roster));
    }
    const auto strengths = [&teams] {
        std::vector<float> result;
        for (const TeamPtr& team : teams) {
            std::vector<int> ratings;
            for (const PlayerPtr& p : team->GetPlayersFromTeam()) {
                ratings.push_back(p->GetRating());
            }
            std::sort(ratings.rbegin(), ratings.rend());
            result.push_back(static_cast<float>(std::accumulate(ratings.begin(),
                                                                ratings.begin() + 8, 0)) /
                             8.0f);
        }
        return result;
    };
    const std::vector<float> before = strengths();
    EvenFirstLeague(teams);
    const std::vector<float> after = strengths();

    EXPECT_LT(after.back() - after.front(),
              (before.back() - before.front()) * (1.0f - kFirstLeagueEvening) + 1.5f);
    EXPECT_GT(after.back() - after.front(), 0.0f);
    for (size_t t = 0; t < teams.size(); ++t) {
        if (t > 0) {
            EXPECT_GT(after[t], after[t - 1]) << t;
        }
        const PlayerList& players = teams[t]->GetPlayersFromTeam();
        for (size_t i = 1; i < players.size(); ++i) {
            EXPECT_GT(players[i]->GetRating(), players[i - 1]->GetRating()) << t << " " << i;
        }
        for (const PlayerPtr& player : players) {
            for (const PlayerSkill& skill : player->GetSkills()) {
                EXPECT_GE(skill.GetRatingForSkill(), kLowestSkill);
                EXPECT_LE(skill.GetRatingForSkill(), kHighestSkill);
            }
        }
    }
}

}  // namespace
}  // namespace cw
