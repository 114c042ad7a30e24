/*
 * Plays league seasons with a scripted simulator deciding the scores, and checks which matches
 * run, how teams are ranked, when the season stage changes, and which picks, gems, reports and
 * match IDs result. Most tests read a league of a chosen size, give the league system its teams
 * and schedule, select the user's team, start the game and then move it on with Advance. The tests
 * and the league share the same team and match objects through pointers, so a list kept by a test
 * shows what the league did to them. Parameterised suites run one body over a table of cases, and
 * the query tests call the league directly without advancing the season.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "engine/Log.h"
#include "model/Player.h"
#include "model/PlayerSeason.h"
#include "model/RecordsFixture.h"
#include "model/Team.h"
#include "offseason/DraftPick.h"
#include "season/LeagueSystem.h"
#include "season/Match.h"
#include "season/PlayoffSystem.h"
#include "support/GameSceneFixture.h"
#include "ui/Navigation.h"

namespace cw {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using testing::PlayScene;
using testing::ScriptedSimulator;

using Record = std::pair<int, int>;

// The ID and the week come before the two team IDs, and the home team comes before the away team.
// Schedules below rely on this order: MakeMatch(2, 2, 3, 0) is match 2 in week 2, with team 0
// visiting team 3.
MatchPtr MakeMatch(int id, int week, int home, int away) {
    return std::make_shared<Match>(id, week, home, away);
}

std::vector<int> IDsOf(const TeamList& teams) {
    std::vector<int> ids;
    for (const TeamPtr& team : teams) {
        ids.push_back(team->GetTeamID());
    }
    return ids;
}

std::vector<int> SeedsOf(const TeamList& teams) {
    std::vector<int> seeds;
    for (const TeamPtr& team : teams) {
        seeds.push_back(team->GetSeed());
    }
    return seeds;
}

std::vector<Record> RecordsOf(const TeamList& teams) {
    std::vector<Record> records;
    for (const TeamPtr& team : teams) {
        records.push_back(team->GetCurrentSeasonStats().GetRecord());
    }
    return records;
}

// The result is indexed like the list passed in, so an expectation such as (true, true, false,
// false) reads straight against the schedule a test wrote.
std::vector<bool> PlayedStates(const MatchList& matches) {
    std::vector<bool> played;
    for (const MatchPtr& match : matches) {
        played.push_back(match->GetMatchStatus());
    }
    return played;
}

// Adds to the record the team already has. AddResult takes the team's own points first, so (100,
// 90) counts as a win and (90, 100) as a loss.
void GiveRecord(Team& team, int wins, int losses) {
    for (int i = 0; i < wins; ++i) {
        team.GetCurrentSeasonStats().AddResult(100, 90);
    }
    for (int i = 0; i < losses; ++i) {
        team.GetCurrentSeasonStats().AddResult(90, 100);
    }
}

// A small league whose schedule and records the test writes itself, installed as a load
// installs a league.
class HandmadeLeague : public ::testing::Test {
protected:
    explicit HandmadeLeague(ScriptedSimulator::Result result = ScriptedSimulator::HomeWins)
        : simulator(std::make_shared<ScriptedSimulator>(std::move(result))),
          play(testing::PlayConfig(4, 7, simulator)) {}

    // Sets up the league in the order a load needs: teams and schedule first, then the user's
    // team, then the start of the game. It returns only once the scene is idle, so a test's first
    // Advance does not run into work left from the start.
    void Install(int teamCount, MatchList matches, int userTeamID) {
        teams = play.ReadLeague(teamCount);
        // The copy has to be taken before the list is moved into the league. Both lists point at
        // the same Match objects, so the copy later shows which of them were played.
        schedule = matches;
        play.League().SetTeams(teams, 0, std::move(matches));
        play.Game().SetSelectedTeamID(userTeamID);
        play.Game().StartGame();
        play.WaitUntilIdle();
    }

    // Declared before play because members are initialised in declaration order, and play's
    // configuration is built from this pointer.
    std::shared_ptr<ScriptedSimulator> simulator;
    PlayScene play;
    TeamList teams;
    MatchList schedule;
};

// --- Week play -------------------------------------------------------------------------------

class LeagueWeek : public HandmadeLeague {};

TEST_F(LeagueWeek, UsersWeekIsPlayedAndItsResultOpened) {
    Install(4,
            {MakeMatch(0, 1, 0, 1), MakeMatch(1, 1, 2, 3), MakeMatch(2, 2, 3, 0),
             MakeMatch(3, 2, 1, 2)},
            0);
    EXPECT_EQ(play.League().GetNextMatchIndex(), 0);

    play.Advance();

    // Only the two week-1 matches are played. The other week-1 match, between teams 2 and 3, goes
    // along with the user's.
    EXPECT_THAT(PlayedStates(schedule), ElementsAre(true, true, false, false));
    EXPECT_EQ(simulator->Simulated(), 2);
    // The midpoint action pointed the league at the user's week-2 match.
    EXPECT_EQ(play.League().GetNextMatchIndex(), 2);
    EXPECT_EQ(play.Scene().Navigator().GetTopCanvas(),
              play.Scene().Navigator().GetCanvas(CanvasKey::MatchResult));
}

// The user has a single match, in week 1. The first advance plays 2 matches; the second finds none
// left for him and plays the other 3, across weeks 2 to 4, for 5 in total.
TEST_F(LeagueWeek, WithoutAMatchLeftTheNextAdvancePlaysTheRestOfTheSeason) {
    Install(4,
            {MakeMatch(0, 1, 0, 1), MakeMatch(1, 1, 2, 3), MakeMatch(2, 2, 1, 2),
             MakeMatch(3, 3, 1, 3), MakeMatch(4, 4, 2, 3)},
            0);
    play.Advance();
    EXPECT_EQ(simulator->Simulated(), 2);

    play.Advance();
    EXPECT_THAT(PlayedStates(schedule), ElementsAre(true, true, true, true, true));
    EXPECT_EQ(simulator->Simulated(), 5);
    EXPECT_EQ(play.Scene().Navigator().GetTopCanvas(),
              play.Scene().Navigator().GetCanvas(CanvasKey::MainMenu));

    // Weeks 3 and 4 still hold matches, all played: nothing more is simulated until the empty
    // week ends the season.
    play.Advance();
    play.Advance();
    EXPECT_EQ(simulator->Simulated(), 5);
    EXPECT_EQ(play.Game().GetSeasonStage(), SeasonStage::RegularSeason);
    // This is the fifth advance, for week 5, which holds no match. The third and fourth covered
    // weeks 3 and 4.
    play.Advance();
    EXPECT_EQ(play.Game().GetSeasonStage(), SeasonStage::Playoffs);
}

TEST_F(LeagueWeek, AByeWeekPlaysUpToTheUsersNextMatchAndNothingTwice) {
    // The user (0) rests in week 2. Week 3 lists a match of others before his.
    Install(
        6,
        {MakeMatch(0, 1, 0, 1), MakeMatch(1, 1, 2, 3), MakeMatch(2, 2, 1, 2), MakeMatch(3, 2, 4, 5),
         MakeMatch(4, 3, 3, 4), MakeMatch(5, 3, 0, 5), MakeMatch(6, 3, 1, 2)},
        0);
    // Plays matches 0 and 1. Nobody has a user match to point at in week 2, so the next match
    // index stays at 0 rather than moving to another team's match.
    play.Advance();
    EXPECT_EQ(play.League().GetNextMatchIndex(), 0) << "no user match in week 2";

    play.Advance();
    // Week 2 and the week-3 match before the user's are played; the user's and later wait.
    EXPECT_THAT(PlayedStates(schedule), ElementsAre(true, true, true, true, true, false, false));
    // Two matches from week 1, two from week 2 and match 4 of week 3 make 5. The stop is at the
    // user's match, index 5, and not at the end of a week, so match 6 waits as well.
    EXPECT_EQ(simulator->Simulated(), 5);
    EXPECT_EQ(play.League().GetNextMatchIndex(), 5);

    play.Advance();
    EXPECT_THAT(PlayedStates(schedule), ElementsAre(true, true, true, true, true, true, true));
    // Week 3 is entered with match 4 already played, so only matches 5 and 6 are added: 5 + 2 = 7.
    // Simulating the whole week again would give 8.
    EXPECT_EQ(simulator->Simulated(), 7) << "a played match was simulated again";
}

TEST_F(LeagueWeek, ForceWinIsPassedForTheUsersWeekOnly) {
    Install(4, {MakeMatch(0, 1, 0, 1), MakeMatch(1, 2, 2, 3), MakeMatch(2, 3, 0, 2)}, 0);
    // Set once, before the first advance only. The simulator records the team it was told to let
    // win, and -1 stands for none.
    play.Game().SetCurrentForceWinState(true);
    play.Advance();
    EXPECT_EQ(simulator->LastForcedTeam(), 0);
    // Week 2 does not involve the user: the league is played forward without forcing anyone.
    play.Advance();
    EXPECT_EQ(simulator->LastForcedTeam(), -1);
}

TEST_F(LeagueWeek, TheOffSeasonPlaysNothing) {
    Install(4, {MakeMatch(0, 1, 0, 1)}, 0);
    // Opened after Install so that the start of the game cannot supply the line being looked for.
    engine::LogCapture log;
    play.League().SimulateGameweek(SeasonStage::OffSeason, 3);
    EXPECT_TRUE(log.Contains("We are now in the offseason"));
    EXPECT_FALSE(play.Scene().IsBusy());
    EXPECT_EQ(simulator->Simulated(), 0);
}

TEST_F(LeagueWeek, SimulateSeasonPlaysWithoutTheDoorsOneMatchAFrameWithoutABudget) {
    Install(4, {MakeMatch(0, 1, 0, 1), MakeMatch(1, 1, 2, 3), MakeMatch(2, 2, 1, 2)}, 0);
    // With no time to spend, a frame still plays one match, so the season always makes progress: 1
    // at the call, 2 after one tick, 3 once idle.
    play.Scene().Scene().SetWorkBudget(std::chrono::nanoseconds::zero());
    play.League().SimulateSeason();
    EXPECT_FALSE(play.Scene().Transition().IsTransitionRunning());
    EXPECT_EQ(simulator->Simulated(), 1) << "the first match is played at once, then one a frame";
    play.Scene().Scene().Tick(0.0f);
    EXPECT_EQ(simulator->Simulated(), 2);
    play.WaitUntilIdle();
    EXPECT_EQ(simulator->Simulated(), 3);
    // GetTeams lists the teams in standings order, so seeds running 1 to 4 along it show that
    // seeding was done once the matches were over.
    EXPECT_THAT(SeedsOf(play.League().GetTeams()), ElementsAre(1, 2, 3, 4));
}

TEST_F(LeagueWeek, AFrameWithItsBudgetLeftPlaysTheRestOfTheMatchesAtOnce) {
    Install(4, {MakeMatch(0, 1, 0, 1), MakeMatch(1, 1, 2, 3), MakeMatch(2, 2, 1, 2)}, 0);
    play.Scene().Scene().SetWorkBudget(std::chrono::hours(1));
    play.League().SimulateSeason();
    // Started outside a frame: one match at once, as ever; the next frame has time for the rest.
    EXPECT_EQ(simulator->Simulated(), 1);
    play.Scene().Scene().Tick(0.0f);
    EXPECT_EQ(simulator->Simulated(), 3);
    // The work is finished within the tick itself, so no WaitUntilIdle is needed before reading
    // the seeds.
    EXPECT_FALSE(play.League().IsSimulating());
    EXPECT_THAT(SeedsOf(play.League().GetTeams()), ElementsAre(1, 2, 3, 4));
}

// --- End of the regular season ---------------------------------------------------------------

TEST(LeagueSeasonEnd, TheFirstEmptyWeekEndsTheSeasonOnceInStandingsOrder) {
    auto simulator = std::make_shared<ScriptedSimulator>();
    PlayScene play(testing::PlayConfig(4, 7, simulator));
    play.ReadLeague(18);
    play.StartGame(3);

    std::vector<TeamList> raised;
    std::vector<SeasonStage> stages;
    // The event belongs to the class and not to one league object, so the subscription needs no
    // instance. The handler stores a copy of the standings list, which keeps its order even if the
    // league sorts its own list again.
    const engine::Subscription listener = LeagueSystem::OnRegularSeasonFinished.Subscribe(
        [&](const TeamList& standings, SeasonStage stage) {
            raised.push_back(standings);
            stages.push_back(stage);
        });
    int advances = 0;
    int simulatedBeforeTheEnd = 0;
    // The limit of 100 turns a season that never ends into a failed assertion below instead of an
    // endless loop.
    while (play.Game().GetSeasonStage() == SeasonStage::RegularSeason && advances < 100) {
        // Overwritten before every advance, so after the loop it holds the count from just before
        // the advance that ended the season. Equal counts show that this last advance simulated
        // nothing.
        simulatedBeforeTheEnd = simulator->Simulated();
        play.Advance();
        ++advances;
    }
    ASSERT_EQ(play.Game().GetSeasonStage(), SeasonStage::Playoffs);
    EXPECT_EQ(simulator->Simulated(), simulatedBeforeTheEnd) << "the ending advance played";
    for (const MatchPtr& match : play.League().GetMatches()) {
        EXPECT_TRUE(match->GetMatchStatus());
    }

    // Later advances belong to the playoffs and never end the regular season again.
    play.Advance();
    play.Advance();
    // An assertion rather than an expectation, because front() below needs an element.
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_THAT(stages, ElementsAre(SeasonStage::Playoffs));
    const TeamList& standings = raised.front();
    ASSERT_EQ(standings.size(), 18u);
    // The percentages are read after two playoff advances, so this also relies on playoff games
    // leaving regular-season records alone.
    for (size_t i = 1; i < standings.size(); ++i) {
        EXPECT_GE(standings[i - 1]->GetCurrentSeasonStats().GetWinPercentage(),
                  standings[i]->GetCurrentSeasonStats().GetWinPercentage())
            << "place " << i;
    }
    std::vector<int> expectedSeeds(18);
    for (int i = 0; i < 18; ++i) {
        expectedSeeds[static_cast<size_t>(i)] = i + 1;
    }
    EXPECT_THAT(SeedsOf(standings), ElementsAreArray(expectedSeeds));
    // The best 16 of the 18 teams qualify, in the same order as the standings.
    const std::vector<int> ids = IDsOf(standings);
    EXPECT_THAT(IDsOf(play.Scene().Playoffs().GetQualifiedTeams()),
                ElementsAreArray(ids.begin(), ids.begin() + 16));
}

// --- Standings -------------------------------------------------------------------------------

struct StandingsCase {
    const char* name;
    // Team IDs in the league's list before the sort, and each team's (wins, losses) by ID.
    std::vector<int> priorOrder;
    std::vector<Record> recordsByID;
    std::vector<int> expectedOrder;
};

// GoogleTest finds this overload by argument type and uses it to describe a failing case; without
// it the struct would be shown as raw bytes.
void PrintTo(const StandingsCase& c, std::ostream* os) {
    *os << c.name;
}

// HandmadeLeague is already a test fixture, so only the parameter interface is added. Deriving
// from TestWithParam as well would bring in a second Test base.
class LeagueStandings : public HandmadeLeague,
                        public ::testing::WithParamInterface<StandingsCase> {};

// Builds the list in the case's prior order, gives out the records by team ID, sorts once and
// compares. The number of teams comes from recordsByID, so priorOrder and expectedOrder must each
// name every ID from 0 up to that size once.
TEST_P(LeagueStandings, EqualPercentagesKeepTheirOrderAndSeedsFollowIt) {
    const StandingsCase& c = GetParam();
    TeamList all = play.ReadLeague(static_cast<int>(c.recordsByID.size()));
    TeamList prior;
    for (int id : c.priorOrder) {
        // The index into all is used as a team ID, which holds because ReadLeague lists teams by
        // ID from 0.
        prior.push_back(all[static_cast<size_t>(id)]);
    }
    for (size_t id = 0; id < c.recordsByID.size(); ++id) {
        GiveRecord(*all[id], c.recordsByID[id].first, c.recordsByID[id].second);
    }
    play.League().SetTeams(prior, 0, {});

    play.League().SortStandings();

    const TeamList& sorted = play.League().GetTeams();
    EXPECT_THAT(IDsOf(sorted), ElementsAreArray(c.expectedOrder));
    std::vector<int> seeds(c.expectedOrder.size());
    for (size_t i = 0; i < seeds.size(); ++i) {
        seeds[i] = static_cast<int>(i) + 1;
    }
    EXPECT_THAT(SeedsOf(sorted), ElementsAreArray(seeds));
}

// More teams than a small-list sort handles by insertion, all level in pairs, listed in reverse
// ID order: an unstable sort would shuffle the level teams.
StandingsCase ManyLevelTeams() {
    // Even IDs get 2-0 and odd IDs 1-1, which makes two groups of 20 level teams. From the prior
    // order 39, 38 ... 0 a stable sort must give 38, 36 ... 0 and then 39, 37 ... 1.
    StandingsCase c{"ManyLevelTeamsInReverseOrder", {}, {}, {}};
    constexpr int kTeams = 40;
    for (int id = kTeams - 1; id >= 0; --id) {
        c.priorOrder.push_back(id);
    }
    for (int id = 0; id < kTeams; ++id) {
        c.recordsByID.push_back(id % 2 == 0 ? Record{2, 0} : Record{1, 1});
    }
    for (int parity : {0, 1}) {
        for (int id = kTeams - 1; id >= 0; --id) {
            if (id % 2 == parity) {
                c.expectedOrder.push_back(id);
            }
        }
    }
    return c;
}

// In LevelTeamsInReverseOrder the prior order is 2, 1, 0, 3. Team 1 leads with 2-0, teams 2 and 0
// are level at 1-1 and stay in that order, and team 3 is last with 0-2, giving 1, 2, 0, 3. The
// names become part of the test names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeagueStandings,
    ::testing::Values(StandingsCase{"LevelTeamsInIDOrder",
                                    {0, 1, 2, 3},
                                    {{1, 1}, {2, 0}, {1, 1}, {0, 2}},
                                    {1, 0, 2, 3}},
                      StandingsCase{"LevelTeamsInReverseOrder",
                                    {2, 1, 0, 3},
                                    {{1, 1}, {2, 0}, {1, 1}, {0, 2}},
                                    {1, 2, 0, 3}},
                      // 2-2 and 1-1 are the same percentage; teams without games share 0 with 0-3.
                      StandingsCase{"SamePercentageFromOtherRecords",
                                    {3, 2, 1, 0},
                                    {{2, 2}, {0, 0}, {1, 1}, {0, 3}},
                                    {2, 0, 3, 1}},
                      ManyLevelTeams()),
    [](const auto& info) { return std::string(info.param.name); });

// --- Results sent to analytics ---------------------------------------------------------------

struct ResultCase {
    const char* name;
    // Decides which side of homePoints and awayPoints belongs to the user.
    bool userAtHome;
    int homePoints;
    int awayPoints;
    const char* event;
    // Seen from the user's side. In AwayWin the score is 99 to 101 with the user away, so 101 is
    // scored and 99 conceded.
    int pointsScored;
    int pointsConceded;
};

void PrintTo(const ResultCase& c, std::ostream* os) {
    *os << c.name;
}

class LeagueAnalytics : public ::testing::TestWithParam<ResultCase> {};

TEST_P(LeagueAnalytics, EachResultOfTheUsersTeamIsReported) {
    const ResultCase& c = GetParam();
    // Every match gets the same score, the user's and the others alike, so a report made for the
    // wrong match shows up in the number of events and not in the points.
    auto simulator = std::make_shared<ScriptedSimulator>([&c](const Match&) {
        return std::pair{c.homePoints, c.awayPoints};
    });
    PlayScene play(testing::PlayConfig(4, 7, simulator));
    const TeamList teams = play.ReadLeague(4);
    const int user = 0;
    play.League().SetTeams(teams, 0,
                           {c.userAtHome ? MakeMatch(0, 1, user, 1) : MakeMatch(0, 1, 1, user),
                            MakeMatch(1, 1, 2, 3), MakeMatch(2, 2, 2, 3)});
    play.Game().SetSelectedTeamID(user);
    play.Game().StartGame();
    play.WaitUntilIdle();
    // Drops whatever the start of the game reported, so that the exact count of two events below
    // covers the advances only.
    play.Analytics().Clear();

    play.Advance();
    // The other teams' week-2 match is played on the next advance and reports nothing.
    play.Advance();

    const auto& events = play.Analytics().Events();
    // One event says that a game was played and one gives its result. The match between teams 2
    // and 3 in week 1 adds nothing either, though it is played in the same advance.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Name, "game_played");
    EXPECT_THAT(events[0].Parameters, IsEmpty());
    EXPECT_EQ(events[1].Name, c.event);
    EXPECT_THAT(events[1].Parameters,
                ElementsAre(AnalyticsParameter{"points_scored", c.pointsScored},
                            AnalyticsParameter{"points_conceded", c.pointsConceded}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeagueAnalytics,
    ::testing::Values(ResultCase{"AwayWin", false, 99, 101, "game_win", 101, 99},
                      ResultCase{"HomeWin", true, 100, 90, "game_win", 100, 90},
                      ResultCase{"AwayLoss", false, 100, 90, "game_loss", 90, 100},
                      ResultCase{"HomeLoss", true, 88, 95, "game_loss", 88, 95}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Season start ----------------------------------------------------------------------------

TEST(LeagueSeasonStart, GemsComeFromTheSecondSeasonOn) {
    // Seasons count from 0. The first start leaves the gems at 0 and each later one adds 50: 0,
    // 50, 100.
    PlayScene play(testing::PlayConfig(2, 7, std::make_shared<ScriptedSimulator>()));
    play.ReadLeague(18);
    play.StartGame(0);
    EXPECT_EQ(play.Game().GetGems(), 0);

    play.Game().StartNewSeason();
    EXPECT_EQ(play.Game().GetCurrentSeason(), 1);
    EXPECT_EQ(play.Game().GetGems(), 50);
    play.Game().StartNewSeason();
    EXPECT_EQ(play.Game().GetGems(), 100);
}

TEST(LeagueSeasonStart, BuildsASortedScheduleAndHandsOutMissingPicksInTheNewOrder) {
    PlayScene play(testing::PlayConfig(6, 7, std::make_shared<ScriptedSimulator>()));
    // A list of its own, so it keeps the order from before the season start and can be compared
    // with the shuffled one.
    const TeamList teams = play.ReadLeague(18);
    for (const TeamPtr& team : teams) {
        // The season start hands out only picks that are missing, so the teams must be stripped of
        // theirs for new ones to appear.
        team->RemoveDraftPicksAndTradeOffers();
    }

    play.League().StartNewSeason();

    const MatchList& matches = play.League().GetMatches();
    // Each of the 18 teams plays 6 games and each match serves two teams: 18 x 6 / 2 = 54.
    ASSERT_EQ(matches.size(), 18u * 6 / 2);
    // The order by week is a rule that other code depends on: GetMatchesFromWeek stops at the
    // first later week and would miss matches of an unsorted schedule.
    EXPECT_TRUE(std::is_sorted(
        matches.begin(), matches.end(),
        [](const MatchPtr& a, const MatchPtr& b) { return a->GetWeek() < b->GetWeek(); }));
    EXPECT_EQ(play.League().GetNextMatchIndex(), 0);
    // The generator shuffled the list (no team has played, so GetTeams keeps that order), and
    // the new round-one picks follow it.
    const TeamList& order = play.League().GetTeams();
    EXPECT_NE(IDsOf(order), IDsOf(teams));
    for (size_t i = 0; i < order.size(); ++i) {
        ASSERT_FALSE(order[i]->GetDraftPicks().empty());
        // The pair is (round, pick number), so the first team of the new order holds (1, 1), the
        // second (1, 2), and so on. The round-one pick has to be at the front of the team's list.
        EXPECT_EQ(order[i]->GetDraftPicks().front()->GetPickData(),
                  (std::pair{1, static_cast<int>(i) + 1}));
    }
}

TEST(LeagueSeasonStart, TeamsThatHoldPicksKeepThem) {
    PlayScene play(testing::PlayConfig(2, 7, std::make_shared<ScriptedSimulator>()));
    const TeamList teams = play.ReadLeague(18);
    std::vector<size_t> picksBefore;
    for (const TeamPtr& team : teams) {
        picksBefore.push_back(team->GetDraftPicks().size());
    }
    play.League().StartNewSeason();
    // Compares through the test's own list, so the counts pair up by team even though the season
    // start may reorder the league's list.
    for (size_t i = 0; i < teams.size(); ++i) {
        EXPECT_EQ(teams[i]->GetDraftPicks().size(), picksBefore[i]);
    }
}

struct PickSizeCase {
    int teams;
    RuleSetKind rules;
};

// The suite gives its cases no names, so GoogleTest numbers them, and this text is what tells a
// reader which size and rule set failed.
void PrintTo(const PickSizeCase& c, std::ostream* os) {
    *os << c.teams << " teams, " << (c.rules == RuleSetKind::Classic ? "classic" : "realistic");
}

class LeagueSeasonStartPicks : public ::testing::TestWithParam<PickSizeCase> {};

// Whatever the league's size, the season start hands every team one pick of each round, the
// numbers of a round run 1 ... teams, and no two picks share an overall number.
TEST_P(LeagueSeasonStartPicks, EveryTeamHoldsOnePickARoundWithUniqueNumbers) {
    const PickSizeCase& c = GetParam();
    PlayScene play(testing::PlayConfig(2, 7, std::make_shared<ScriptedSimulator>()), c.rules);
    const int rounds = play.Context().Configuration().GetCurrentConfig().DraftRounds;
    // With a single round, numbers that repeat from one round to the next could not be noticed.
    ASSERT_GE(rounds, 2);
    for (const TeamPtr& team : play.ReadLeague(c.teams)) {
        // Empties every team, so each pick counted below was handed out by the start of the
        // season.
        team->RemoveDraftPicksAndTradeOffers();
    }
    play.StartGame(0);

    std::map<int, std::vector<int>> numbersOfRound;
    std::set<int> overall;
    for (const TeamPtr& team : play.League().GetTeams()) {
        std::vector<int> roundsHeld;
        for (const DraftPickPtr& pick : team->GetDraftPicks()) {
            roundsHeld.push_back(pick->GetRound());
            numbersOfRound[pick->GetRound()].push_back(pick->GetPickNumber());
            // insert reports false when the number is already in the set, which means that an
            // earlier pick has the same overall place.
            EXPECT_TRUE(overall.insert(pick->GetTotalPickNumber()).second)
                << "overall pick " << pick->GetTotalPickNumber() << " is held twice";
        }
        std::sort(roundsHeld.begin(), roundsHeld.end());
        std::vector<int> everyRound(static_cast<size_t>(rounds));
        std::iota(everyRound.begin(), everyRound.end(), 1);
        // Equality with 1 ... rounds rules out both a gap and a double. With two rounds, {1, 1}
        // and {1} both differ from {1, 2}.
        EXPECT_EQ(roundsHeld, everyRound) << team->GetTeamName();
    }
    std::vector<int> oneToTeams(static_cast<size_t>(c.teams));
    std::iota(oneToTeams.begin(), oneToTeams.end(), 1);
    for (auto& [round, numbers] : numbersOfRound) {
        std::sort(numbers.begin(), numbers.end());
        // The numbers were collected over all teams, so a sorted match with 1 ... teams means that
        // none is missing, repeated or out of range. A round with no picks at all would not be in
        // the map, but the check of each team's rounds catches that.
        EXPECT_EQ(numbers, oneToTeams) << "round " << round;
    }
}

// The sizes fall below, at and above 30 teams, each under both rule sets, since the numbering must
// follow the actual number of teams.
INSTANTIATE_TEST_SUITE_P(
    Sizes, LeagueSeasonStartPicks,
    ::testing::Values(PickSizeCase{16, RuleSetKind::Classic}, PickSizeCase{20, RuleSetKind::Classic},
                      PickSizeCase{30, RuleSetKind::Classic}, PickSizeCase{31, RuleSetKind::Classic},
                      PickSizeCase{60, RuleSetKind::Classic},
                      PickSizeCase{16, RuleSetKind::Realistic},
                      PickSizeCase{20, RuleSetKind::Realistic},
                      PickSizeCase{30, RuleSetKind::Realistic},
                      PickSizeCase{31, RuleSetKind::Realistic},
                      PickSizeCase{60, RuleSetKind::Realistic}));

// Picks left over from a draft that never ended, all traded to one team: the season's new picks
// fill the places nobody holds and never repeat one, which would draft at one place twice.
TEST(LeagueSeasonStart, APickStillHeldIsNotHandedOutAgain) {
    PlayScene play(testing::PlayConfig(2, 7, std::make_shared<ScriptedSimulator>()));
    const TeamList teams = play.ReadLeague(18);
    // A reference into the test's own list, which is const and so stays valid while picks move
    // between teams.
    const TeamPtr& holder = teams.back();
    for (const TeamPtr& team : teams) {
        if (team == holder) {
            continue;
        }
        // The loop walks a copy because RemoveDraftPick shortens the team's own list while the
        // picks are being moved.
        const std::vector<DraftPickPtr> picks = team->GetDraftPicks();
        for (const DraftPickPtr& pick : picks) {
            team->RemoveDraftPick(pick);
            holder->AddDraftPick(pick);
        }
    }
    // One place of the order nobody holds any more.
    const DraftPickPtr lost = holder->GetDraftPicks().front();
    // Leaves one place free. The pointer was copied out of the list first, so the pick's round and
    // number can still be read at the end of the test.
    holder->RemoveDraftPick(lost);

    // What a season start does when the first team of its new order holds no pick.
    LeagueSystem::DistributeDraftPicks(play.League().GetTeams());

    std::map<std::pair<int, int>, int> holders;
    for (const TeamPtr& team : play.League().GetTeams()) {
        for (const DraftPickPtr& pick : team->GetDraftPicks()) {
            // A count starts at 0, so the first holder of a place makes it 1, and a second would
            // make it 2 and fail.
            EXPECT_EQ(++holders[pick->GetPickData()], 1)
                << "round " << pick->GetRound() << ", pick " << pick->GetPickNumber()
                << " is held twice";
        }
    }
    EXPECT_EQ(holders.count(lost->GetPickData()), 1u) << "the place nobody held is given";
}

// --- Playoffs --------------------------------------------------------------------------------

struct PlayoffCase {
    const char* name;
    int userTeamID;
    bool userAlwaysWins;
    // Counted from the start of the playoffs; the advance that ends the regular season is not
    // included.
    int expectedAdvances;
    int expectedChampion;
};

void PrintTo(const PlayoffCase& c, std::ostream* os) {
    *os << c.name;
}

class LeaguePlayoffs : public ::testing::TestWithParam<PlayoffCase> {};

// Eighteen teams whose records put them in ID order, an empty schedule (the first advance ends
// the regular season) and a simulator where the home team wins, unless the user always does.
TEST_P(LeaguePlayoffs, PlayoffAdvancesFollowTheUsersSeriesAndLeaveRecordsAlone) {
    const PlayoffCase& c = GetParam();
    // The default is 100 to 90 for the home side. When the user always wins, the score is turned
    // to 90 to 100 for his away games, since the pair is always home points first.
    auto simulator = std::make_shared<ScriptedSimulator>([&c](const Match& match) {
        if (c.userAlwaysWins && match.IsMyTeamMatch(c.userTeamID)) {
            return match.IsHomeTeam(c.userTeamID) ? std::pair{100, 90} : std::pair{90, 100};
        }
        return std::pair{100, 90};
    });
    PlayScene play(testing::PlayConfig(4, 7, simulator));
    const TeamList teams = play.ReadLeague(18);
    for (int id = 0; id < 18; ++id) {
        // Each team gets 40 games: team 0 goes 40-0, team 1 39-1 and team 17 23-17. No two are
        // level, so the seed is the ID plus 1, and user 16 is 17th, one place outside the bracket.
        GiveRecord(*teams[static_cast<size_t>(id)], 40 - id, id);
    }
    play.League().SetTeams(teams, 0, {});
    play.Game().SetSelectedTeamID(c.userTeamID);
    play.Game().StartGame();
    play.WaitUntilIdle();

    play.Advance();
    ASSERT_EQ(play.Game().GetSeasonStage(), SeasonStage::Playoffs);
    // Taken in ID order, because the standings order could change and pair a record with another
    // team when the two lists are compared at the end.
    const std::vector<Record> recordsAtTheEnd = RecordsOf(play.League().GetTeamsSortedByID());

    int advances = 0;
    while (play.Game().GetSeasonStage() == SeasonStage::Playoffs && advances < 100) {
        play.Advance();
        ++advances;
    }
    EXPECT_EQ(play.Game().GetSeasonStage(), SeasonStage::OffSeason);
    EXPECT_EQ(advances, c.expectedAdvances);
    // Rounds count from 0, so round 3 of the four is the final, with a single series.
    const auto& final = play.Scene().Playoffs().GetRound(3)->GetMatchups();
    ASSERT_EQ(final.size(), 1u);
    EXPECT_EQ(final.front()->GetSeriesWinner(), c.expectedChampion);
    EXPECT_EQ(RecordsOf(play.League().GetTeamsSortedByID()), recordsAtTheEnd);
}

// The 24 advances are 4 rounds of 6 games. A sweeping user plays 4 games in each of 4 rounds,
// which is 16, and needs one more advance in each of the first three rounds: 16 + 3 = 19.
INSTANTIATE_TEST_SUITE_P(Cases, LeaguePlayoffs,
                         ::testing::Values(
                             // Out of the bracket: the whole playoffs in one advance.
                             PlayoffCase{"SeventeenthWatchesItAllAtOnce", 16, false, 1, 0},
                             // Every home team wins, so every series goes 4-2 and the user plays
                             // all six games of each of the four rounds.
                             PlayoffCase{"TopSeedPlaysEveryGame", 0, false, 24, 0},
                             // A sweep leaves the user waiting: one more advance finishes the
                             // round, except in the final, which is his series alone.
                             PlayoffCase{"SweepingUserSkipsToTheRoundsEnd", 5, true, 19, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- League queries --------------------------------------------------------------------------

class LeagueQueries : public HandmadeLeague {};

TEST_F(LeagueQueries, WeekScanStopsAtTheFirstLaterWeek) {
    // A match of week 1 after week 2 is out of order; the scan never reaches it.
    Install(4,
            {MakeMatch(0, 1, 0, 1), MakeMatch(1, 1, 2, 3), MakeMatch(2, 2, 0, 2),
             MakeMatch(3, 1, 1, 3)},
            0);
    std::vector<int> week1;
    for (const MatchPtr& match : play.League().GetMatchesFromWeek(1)) {
        week1.push_back(match->GetMatchID());
    }
    EXPECT_THAT(week1, ElementsAre(0, 1));
    EXPECT_THAT(play.League().GetMatchesFromWeek(5), IsEmpty());

    std::vector<int> forTeam3;
    for (const MatchPtr& match : play.League().GetMatchesForTeam(*play.League().GetTeam(3))) {
        forTeam3.push_back(match->GetMatchID());
    }
    // Unlike the week scan, the search by team goes through the whole list, so match 3 is found
    // although it stands out of week order.
    EXPECT_THAT(forTeam3, ElementsAre(1, 3));
}

TEST_F(LeagueQueries, NextGameLooksAtTheComingWeekOnly) {
    Install(4,
            {MakeMatch(0, 1, 1, 2), MakeMatch(1, 2, 2, 3), MakeMatch(2, 2, 0, 1),
             MakeMatch(3, 3, 3, 0)},
            0);
    // Week 0: HasNextGame(0) looks at week 1, where the user rests.
    EXPECT_FALSE(play.League().HasNextGame(0));
    // Week 2 holds match 2, between teams 0 and 1, and week 3 holds match 3, the user's visit to
    // team 3. Week 4 is empty, so asking from week 3 finds nothing.
    EXPECT_TRUE(play.League().HasNextGame(1));
    EXPECT_TRUE(play.League().HasNextGame(2));
    EXPECT_FALSE(play.League().HasNextGame(3));

    // GetNextGame looks at the very week it is given, while HasNextGame looks at the one after.
    // Reading this argument as the week before would find match 2 and move the index.
    play.League().GetNextGame(SeasonStage::RegularSeason, 1);
    EXPECT_EQ(play.League().GetNextMatchIndex(), 0) << "no user match in week 1: unchanged";
    play.League().GetNextGame(SeasonStage::Playoffs, 0);
    EXPECT_EQ(play.League().GetNextMatchIndex(), 0);
    // The index still points at match 0, which is not a game of the user's: the data is simply the
    // match at that index.
    EXPECT_EQ(play.League().GetNextMatchData()->GetMatchID(), 0);
}

TEST_F(LeagueQueries, NextMatchDataOfAnEmptySeasonIsNoneAndLogged) {
    Install(4, {}, 0);
    engine::LogCapture log;
    EXPECT_EQ(play.League().GetNextMatchData(), nullptr);
    // The capture starts after Install, so the one line comes from the lookup alone.
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(LeagueQueries, TeamListsReorderTheLeague) {
    Install(5, {}, 0);
    GiveRecord(*teams[4], 3, 0);
    GiveRecord(*teams[2], 2, 1);
    // Team 4 is 3-0 and team 2 is 2-1. Teams 0, 1 and 3 have no games and, being level, keep their
    // earlier order. The same expectation follows the ID-ordered query to show that GetTeams puts
    // the standings order back.
    EXPECT_THAT(IDsOf(play.League().GetTeams()), ElementsAre(4, 2, 0, 1, 3));
    EXPECT_THAT(IDsOf(play.League().GetTeamsWithoutTeam(2)), ElementsAre(0, 1, 3, 4));
    EXPECT_THAT(IDsOf(play.League().GetTeams()), ElementsAre(4, 2, 0, 1, 3));
    EXPECT_THAT(IDsOf(play.League().GetTeamsSortedByID()), ElementsAre(0, 1, 2, 3, 4));
}

// Credits one match record to a player's current season.
void Credit(Player& player, int matchID, std::initializer_list<StatKeyAmount> stats) {
    // Each match ID counts as a separate game for the averages, so a player's second game needs an
    // ID of its own.
    player.GetLatestSeason()->UpdateMatch(matchID, stats);
}

TEST_F(LeagueQueries, LeadersRankByPerGameAverageAndKeepTiesInPlayerOrder) {
    Install(2, {}, 0);
    const PlayerList all = play.League().GetAllPlayers();
    ASSERT_GE(all.size(), 4u);
    // Averages per game: two matches of 5 average 5, and the two players level on 10 keep
    // their place in the league's player order.
    Credit(*all[3], 1, {{"assists", 5}});
    Credit(*all[3], 2, {{"assists", 5}});
    // Credited before all[0] although it comes later in player order, so a tie settled by the
    // order of crediting would put these two the wrong way round.
    Credit(*all[1], 1, {{"assists", 10}});
    Credit(*all[2], 1, {{"assists", 4}, {"rebounds", 8}});
    Credit(*all[0], 1, {{"assists", 10}});

    const PlayerList assists = play.League().GetTopListOfStat("assists", 3);
    EXPECT_THAT(assists, ElementsAre(all[0], all[1], all[3]));
    // The averages of the named stats are added up: all[2] reaches 4 + 8 = 12 and passes the
    // players on 10. Only two places are asked for, so all[0] takes the second and all[1], level
    // with it, drops out.
    const PlayerList combined = play.League().GetTopListOfStat({"assists", "rebounds"}, 2);
    EXPECT_THAT(combined, ElementsAre(all[2], all[0]));

    EXPECT_EQ(play.League().GetTopListOfStat("assists", 0).size(), 0u);
    // A count above the number of players is cut down to that number, and a count of 0 gives an
    // empty list.
    EXPECT_EQ(play.League().GetTopListOfStat("assists", 10000).size(), all.size());
    engine::LogCapture log;
    // An unknown stat gives an empty list and a log line naming it, and no exception is expected.
    EXPECT_THAT(play.League().GetTopListOfStat("dunks", 5), IsEmpty());
    EXPECT_TRUE(log.Contains("dunks"));
}

TEST_F(LeagueQueries, MVPScoreIsASeasonTotal) {
    Install(2, {}, 0);
    const PlayerList all = play.League().GetAllPlayers();
    // 20 points, 10 assists and 10 rebounds in each of two matches:
    // (20 x 0.7 + 10 x 0.15 + 10 x 0.05) x 2 = 32.
    for (int match = 1; match <= 2; ++match) {
        Credit(*all[5], match, {{"twoPointersMade", 10}, {"assists", 10}, {"rebounds", 10}});
    }
    // One match with more per game still scores less over the season.
    Credit(*all[7], 1, {{"threePointersMade", 10}});
    EXPECT_FLOAT_EQ(LeagueSystem::GetMVPScore(*all[5]), 32.0f);
    // Ten three-pointers are 30 points, and 30 x 0.7 = 21. Scored per game, all[5] would have only
    // 16 and rank behind; the season total of 32 puts him ahead.
    EXPECT_FLOAT_EQ(LeagueSystem::GetMVPScore(*all[7]), 21.0f);
    EXPECT_FLOAT_EQ(LeagueSystem::GetMVPScore(*all[0]), 0.0f);
    EXPECT_THAT(play.League().GetMVPList(2), ElementsAre(all[5], all[7]));
}

TEST(LeagueQueriesSmall, MVPListOfAShortLeagueHoldsEveryPlayer) {
    PlayScene play(testing::PlayConfig(2, 7, std::make_shared<ScriptedSimulator>()));
    const TeamList teams = play.ReadLeague(1);
    const PlayerList roster = teams[0]->GetPlayersFromTeam();
    const PlayerList three(roster.begin(), roster.begin() + 3);
    // Walks the copied roster, so removing players from the team does not shift the indices. Three
    // remain, fewer than the five asked for, all with a score of 0 and therefore in roster order.
    for (size_t i = 3; i < roster.size(); ++i) {
        teams[0]->RemovePlayer(roster[i]);
    }
    EXPECT_THAT(play.League().GetMVPList(5), ElementsAreArray(three));
}

// --- Loading ---------------------------------------------------------------------------------

TEST(LeagueLoad, NewMatchesNeverReuseALoadedMatchID) {
    PlayScene play(testing::PlayConfig(2, 7, std::make_shared<ScriptedSimulator>()));
    const TeamList teams = play.ReadLeague(18);
    // A player's record names a match no list holds any more (a playoff game of an earlier
    // bracket): its ID counts as well.
    teams[2]->GetPlayersFromTeam().front()->GetLatestSeason()->UpdateMatch(57, Stat::Assists, 1);

    // Comes after the player's record was given match 57, because the IDs are gathered while the
    // league is being set.
    play.League().SetTeams(teams, 1,
                           {MakeMatch(3, 1, 0, 1), MakeMatch(41, 1, 2, 3), MakeMatch(7, 2, 1, 2)});
    // The highest ID among the schedule's 3, 41 and 7 and the record's 57 is 57, so the next is
    // 58. The schedule need not be in ID order.
    EXPECT_EQ(play.Game().GetNextMatchID(), 58);

    // A loaded bracket's games count once the bracket is in.
    PlayoffMatchupList bracket;
    // A full bracket of 16 teams has 8 + 4 + 2 + 1 = 15 series, and each slot needs an object even
    // where nothing has been played.
    for (int slot = 0; slot < 15; ++slot) {
        bracket.push_back(std::make_shared<PlayoffMatchup>());
    }
    auto& series = *bracket[4];
    testing::SetField(series, "_homeTeamID", 0);
    testing::SetField(series, "_awayTeamID", 1);
    testing::SetField(series, "_matches", MatchList{MakeMatch(120, 0, 0, 1)});
    play.Scene().Playoffs().SetLoadData(0, bracket);
    // Must follow SetLoadData: the bracket was not there when SetTeams worked out the counter.
    // Game 120 then raises it from 58 to 121.
    play.Game().RestoreNextMatchIDAfterLoad();
    EXPECT_EQ(play.Game().GetNextMatchID(), 121);

    // A counter already past every loaded ID is never lowered.
    play.Game().RestoreNextMatchID(500);
    // On its own this schedule would ask for 42. Taking the lower number could give a new match an
    // ID that has already been used.
    play.League().SetTeams(teams, 0, {MakeMatch(41, 1, 2, 3)});
    EXPECT_EQ(play.Game().GetNextMatchID(), 500);
}

}  // namespace
}  // namespace cw
