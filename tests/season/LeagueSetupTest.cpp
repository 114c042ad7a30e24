/*
 * Checks how LeagueSystem turns league text of name and rating lines into teams, deals out their
 * draft picks and takes over a league that was already loaded. Text enters through
 * ReadTeamsFromText or ReadTeamsFromFile, and the result carries either teams or an error. A
 * successful reading replaces the teams the league holds, while a refused one leaves them as they
 * were. A flag chooses between name-only teams and full ones with players, picks and event
 * subscriptions. The events are static and shared, so listener counts are compared with a count
 * taken beforehand.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/ConfigManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "model/Player.h"
#include "model/RecordsFixture.h"
#include "model/Team.h"
#include "offseason/DraftPick.h"
#include "season/LeagueSystem.h"
#include "season/Match.h"

namespace cw {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using Pick = std::pair<int, int>;

// Pairs hold the round first and the pick within that round second. They keep the order in which
// the team stores them, so the ElementsAre checks below fix that order too.
std::vector<Pick> PicksOf(const Team& team) {
    std::vector<Pick> picks;
    for (const DraftPickPtr& pick : team.GetDraftPicks()) {
        picks.push_back(pick->GetPickData());
    }
    return picks;
}

// Ids start at 0 and equal the list index, so teams[k] is the team with id k. The order of the
// list is also the order of the first round.
TeamList NameOnlyTeams(int count) {
    TeamList teams;
    for (int i = 0; i < count; ++i) {
        teams.push_back(std::make_shared<Team>(i, "Team " + std::to_string(i)));
    }
    return teams;
}

// The rating the league file gave the team, before any roster average rewrites it.
int StoredRating(Team& team) {
    // The member is found by this string, so the two have to be renamed together.
    return testing::GetField<int>(team, "_teamRating");
}

Config WithDraftRounds(int rounds) {
    Config config = testing::UniformConfig();
    config.DraftRounds = rounds;
    return config;
}

TEST(LeagueSetupPicks, ThirtyTeamsSnakeThroughTheRounds) {
    // The scene must exist before the static DistributeDraftPicks runs: the call receives only the
    // teams, and the number of rounds comes from the scene's configuration, which is two here.
    testing::RecordsScene records;
    const TeamList teams = NameOnlyTeams(30);
    LeagueSystem::DistributeDraftPicks(teams);
    // The second round runs backwards: k = 0 picks 1st and then 30th, while k = 29 picks 30th and
    // then 1st, which gives it two picks in a row.
    for (int k = 0; k < 30; ++k) {
        EXPECT_THAT(PicksOf(*teams[k]), ElementsAre(Pick{1, k + 1}, Pick{2, 30 - k})) << k;
    }
}

TEST(LeagueSetupPicks, ASmallLeagueSnakesFromOneInEveryRound) {
    // Three rounds show that the direction turns again: odd rounds run forwards and even ones
    // backwards, so the middle team stays at 2 throughout.
    testing::RecordsScene records(WithDraftRounds(3));
    const TeamList teams = NameOnlyTeams(3);
    LeagueSystem::DistributeDraftPicks(teams);
    EXPECT_THAT(PicksOf(*teams[0]), ElementsAre(Pick{1, 1}, Pick{2, 3}, Pick{3, 1}));
    EXPECT_THAT(PicksOf(*teams[1]), ElementsAre(Pick{1, 2}, Pick{2, 2}, Pick{3, 2}));
    EXPECT_THAT(PicksOf(*teams[2]), ElementsAre(Pick{1, 3}, Pick{2, 1}, Pick{3, 3}));
}

TEST(LeagueSetupPicks, TeamsAfterTheThirtiethGetPicksAndTheRoundGrowsToTheLeague) {
    testing::RecordsScene records;
    const TeamList teams = NameOnlyTeams(32);
    LeagueSystem::DistributeDraftPicks(teams);
    // The turn is computed from the real league size: index 29 picks at 32 - 29 = 3 in the second
    // round, not at 1 as it would in a league of thirty.
    EXPECT_THAT(PicksOf(*teams[29]), ElementsAre(Pick{1, 30}, Pick{2, 3}));
    EXPECT_THAT(PicksOf(*teams[30]), ElementsAre(Pick{1, 31}, Pick{2, 2}));
    EXPECT_THAT(PicksOf(*teams[31]), ElementsAre(Pick{1, 32}, Pick{2, 1}));
    // Total numbers count on across rounds. The last team's first pick is 32, and the first team's
    // second pick is 32 from round one plus 32 in round two, so 64.
    EXPECT_EQ(teams[31]->GetDraftPicks().front()->GetTotalPickNumber(), 32);
    EXPECT_EQ(teams[0]->GetDraftPicks().back()->GetTotalPickNumber(), 64);
}

class LeagueSetupTest : public ::testing::Test {
protected:
    // Name-only teams are the default here; tests that need ratings, players or subscriptions pass
    // false. The file name given is just a label that shows up in the error messages.
    TeamsReadResult Read(const std::string& text, bool isDummy = true) {
        return records.league->ReadTeamsFromText(text, "league.txt", isDummy);
    }

    testing::RecordsScene records;
};

TEST_F(LeagueSetupTest, ShippedLeagueFileBuildsThirtyFullTeamsInFileOrder) {
    const TeamsReadResult result = records.league->ReadTeamsFromFile(false);
    ASSERT_TRUE(result.Ok()) << result.error;
    ASSERT_EQ(result.teams.size(), 30u);
    // The expected name is taken from the shipped file itself, up to its first comma, so editing
    // the league's names does not break the test.
    const std::string file = *engine::Resources::LoadText("Data/league");
    const std::string firstName = file.substr(0, file.find(','));
    EXPECT_EQ(result.teams[0]->GetTeamName(), firstName);
    // Position in the file decides the id, the seed and the draft position together, so reordering
    // lines in the league file changes all three.
    for (int id = 0; id < 30; ++id) {
        const Team& team = *result.teams[id];
        EXPECT_EQ(team.GetTeamID(), id);
        EXPECT_EQ(team.GetSeed(), id);
        EXPECT_EQ(team.GetPlayersFromTeam().size(), 15u);  // five positions of three
        for (const PlayerPtr& player : team.GetPlayersFromTeam()) {
            EXPECT_EQ(player->GetTeamID(), id);
        }
        EXPECT_THAT(PicksOf(team), ElementsAre(Pick{1, id + 1}, Pick{2, 30 - id}));
        // Compares pointers: the league must hold the very teams it returned, not equal copies.
        EXPECT_EQ(records.league->GetTeam(id), result.teams[id]);
    }
}

TEST_F(LeagueSetupTest, NameOnlyModeGivesTeamsWithoutPlayersPicksOrSubscriptions) {
    // Taken before the reading, because the scene or earlier tests may already have listeners on
    // this static event.
    const size_t listeners = LeagueSystem::OnRegularSeasonFinished.ListenerCount();
    const TeamsReadResult result = records.league->ReadTeamsFromFile(true);
    ASSERT_TRUE(result.Ok()) << result.error;
    ASSERT_EQ(result.teams.size(), 30u);
    for (const TeamPtr& team : result.teams) {
        EXPECT_THAT(team->GetPlayersFromTeam(), IsEmpty());
        EXPECT_THAT(team->GetDraftPicks(), IsEmpty());
    }
    EXPECT_EQ(LeagueSystem::OnRegularSeasonFinished.ListenerCount(), listeners);
}

// Blanks around the number and a leading sign are accepted, and text that is not wholly a number,
// such as 7x or an empty field, gives 0 instead of an error. Fields after the second are ignored.
// The name keeps its outer blanks, and both limits, -1000 and 1000, are still valid.
TEST_F(LeagueSetupTest, RatingFields) {
    struct Case {
        const char* line;
        const char* name;
        int rating;
    };
    for (const Case& c :
         {Case{"Alpha,72", "Alpha", 72}, Case{"Alpha, 72 ", "Alpha", 72},
          Case{"Alpha,\t-5", "Alpha", -5}, Case{"Alpha,+8", "Alpha", 8},
          Case{"Alpha,seventy", "Alpha", 0}, Case{"Alpha,7x", "Alpha", 0},
          Case{"Alpha,", "Alpha", 0}, Case{"Alpha,1000", "Alpha", 1000},
          Case{"Alpha,-1000", "Alpha", -1000},
          Case{"Alpha,64,ignored", "Alpha", 64}, Case{" Alpha Beta ,50", " Alpha Beta ", 50},
          // A carriage return before the line feed ends up in the rating field.
          Case{"Alpha,70\r", "Alpha", 70}}) {
        // The second line makes the carriage return case a real CRLF ending. Two teams pass here
        // even with full teams requested, since the minimum for the playoffs is checked when
        // reading from a file, not from text.
        const TeamsReadResult result = Read(std::string(c.line) + "\nOmega,1", false);
        ASSERT_TRUE(result.Ok()) << result.error;
        EXPECT_EQ(result.teams[0]->GetTeamName(), c.name) << c.line;
        EXPECT_EQ(StoredRating(*result.teams[0]), c.rating) << c.line;
    }
}

// Only line feeds at the end are dropped. An empty line between two teams is still an error, as
// the missing comma cases further down show.
TEST_F(LeagueSetupTest, FinalLineFeedsAreNoTeams) {
    for (const char* text : {"Alpha,50\nBeta,60\n", "Alpha,50\nBeta,60\n\n\n"}) {
        const TeamsReadResult result = Read(text);
        ASSERT_TRUE(result.Ok()) << result.error;
        EXPECT_EQ(result.teams.size(), 2u);
    }
}

// What the saves could not hold, or the game could not tell apart, is refused at its line:
// the league would otherwise play on into a save its own loader refuses.
TEST_F(LeagueSetupTest, LinesASaveCouldNotHoldAreRefusedAtTheLine) {
    // A league must be in place first, otherwise the later comparison with the old teams would
    // hold trivially for an empty list.
    ASSERT_TRUE(Read("Alpha,50\nBeta,60").Ok());
    const TeamList before = records.league->GetTeams();
    std::string manyTeams;
    // One team over the limit of 100. The names differ, so the duplicate name check cannot refuse
    // the text before the count does.
    for (int i = 0; i < 101; ++i) {
        manyTeams += "Team " + std::to_string(i) + ",50\n";
    }
    struct Case {
        std::string text;
        std::string expected;
    };
    // The cases sit just past a limit or far beyond it: -1001 is one below the lowest rating, and
    // 99999999999 does not fit a 32-bit int yet is quoted in full. A name of blanks counts as no
    // name. For a duplicate, the message gives both the refused line and the line that used the
    // name first.
    for (const Case& c :
         {Case{"Alpha,50\nBeta,5000", "league.txt, line 2: the rating 5000 is outside -1000 to 1000"},
          Case{"Alpha,-1001", "league.txt, line 1: the rating -1001 is outside"},
          Case{"Alpha,99999999999", "line 1: the rating 99999999999 is outside"},
          Case{"Alpha,50\n,60", "league.txt, line 2: the team has no name"},
          Case{"Alpha,50\n  ,60", "league.txt, line 2: the team has no name"},
          Case{"Alpha,50\nBeta,60\nAlpha,70",
               "league.txt, line 3: the team name is that of line 1 already"},
          Case{std::string(70'000, 'N') + ",50",
               "league.txt, line 1: the team name holds 70000 bytes, more than the 100"},
          Case{manyTeams, "league.txt: the league file holds 101 teams, more than the 100"}}) {
        engine::LogCapture log;
        const TeamsReadResult result = Read(c.text, false);
        EXPECT_FALSE(result.Ok()) << c.expected;
        EXPECT_THAT(result.error, HasSubstr(c.expected));
        // A refusal is complete: valid lines before the bad one yield no teams either, and the
        // league keeps its old ones.
        EXPECT_THAT(result.teams, IsEmpty());
        EXPECT_EQ(records.league->GetTeams(), before);
    }
}

TEST_F(LeagueSetupTest, LineWithoutCommaIsReportedAndNothingIsReplaced) {
    ASSERT_TRUE(Read("Alpha,50\nBeta,60").Ok());
    const TeamList before = records.league->GetTeams();
    struct Case {
        const char* text;
        const char* where;
    };
    // Line numbers start at 1 and count empty lines. The bad line is placed in the middle, at the
    // end with CRLF, and alone, to show that its position does not matter.
    for (const Case& c : {Case{"Gamma,50\nDelta 60\nEpsilon,70", "league.txt, line 2"},
                          Case{"Gamma,50\n\nEpsilon,70", "league.txt, line 2"},
                          Case{"Gamma,50\r\nDelta\r\n", "league.txt, line 2"},
                          Case{"NoComma", "league.txt, line 1"}}) {
        engine::LogCapture log;
        const TeamsReadResult result = Read(c.text, false);
        EXPECT_FALSE(result.Ok()) << c.text;
        EXPECT_THAT(result.error, HasSubstr(c.where));
        EXPECT_THAT(result.error, HasSubstr("no comma"));
        EXPECT_THAT(result.teams, IsEmpty());
        // The text handed to the caller is also what goes to the log, word for word.
        EXPECT_TRUE(log.Contains(result.error));
        EXPECT_EQ(records.league->GetTeams(), before);
    }
}

TEST_F(LeagueSetupTest, EmptyFileIsReported) {
    const TeamsReadResult empty = Read("");
    EXPECT_FALSE(empty.Ok());
    EXPECT_THAT(empty.error, HasSubstr("league.txt: the league file holds no teams"));
    // Line feeds alone hold no team either.
    const TeamsReadResult feed = Read("\n\n");
    EXPECT_FALSE(feed.Ok());
    EXPECT_THAT(feed.error, HasSubstr("league.txt: the league file holds no teams"));
}

TEST(LeagueSetupFile, MissingFileOrConfigurationIsReported) {
    Config config = testing::UniformConfig();
    config.LeagueFile = "Data/no_such_league";
    testing::RecordsScene records(config);
    engine::LogCapture log;
    const TeamsReadResult missing = records.league->ReadTeamsFromFile(false);
    EXPECT_FALSE(missing.Ok());
    EXPECT_THAT(missing.error, HasSubstr("Data/no_such_league"));

    // A default configuration replaces the usable one, and the reading must then report failure
    // instead of returning teams.
    records.configManager->SetConfig(Config());
    EXPECT_FALSE(records.league->ReadTeamsFromFile(false).Ok());
}

// A league file with fewer teams than the bracket takes would play a whole season and then
// fail; a new game refuses it at once, while the start-up screen may still show its names.
TEST(LeagueSetupFile, ALeagueTooSmallForThePlayoffsIsRefusedForANewGame) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("courtwise_small_league_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "Data");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the league reads the file.
    std::ofstream(folder / "Data" / "small.txt") << "A,50\nB,50\nC,50";
    // The resource root is shared by the whole process, so the old value is kept for restoring.
    // The checks below use EXPECT and not ASSERT, because an ASSERT that fails would return early
    // and leave the root pointing at the temporary folder.
    const std::string root = engine::Resources::Root();
    engine::Resources::SetRoot(folder.string());
    Config config = testing::UniformConfig();
    config.LeagueFile = "Data/small";
    {
        testing::RecordsScene records(config);
        engine::LogCapture log;
        const TeamsReadResult full = records.league->ReadTeamsFromFile(false);
        EXPECT_FALSE(full.Ok());
        EXPECT_THAT(full.error, HasSubstr("small.txt: the league file holds 3 teams, fewer than "
                                          "the 16 the playoffs need"));
        EXPECT_TRUE(log.Contains(full.error));
        // The same three teams are accepted in name-only mode, where the minimum of 16 does not
        // apply.
        EXPECT_TRUE(records.league->ReadTeamsFromFile(true).Ok());
    }
    engine::Resources::SetRoot(root);
    std::filesystem::remove_all(folder);
}

TEST_F(LeagueSetupTest, ANewReadingDropsTheOldTeamsAndTheirSubscriptions) {
    // A team listens to the season's end and to the contracts falling due.
    const auto listeners = [] {
        return LeagueSystem::OnRegularSeasonFinished.ListenerCount() +
               LeagueSystem::OnContractsDue.ListenerCount();
    };
    const size_t before = listeners();
    ASSERT_TRUE(Read("A,50\nB,50", false).Ok());
    // Two teams with two subscriptions each add 4.
    EXPECT_EQ(listeners(), before + 4);
    // A weak pointer does not keep the team alive, so it can show that the league let go of it.
    std::weak_ptr<Team> old = records.league->GetTeam(0);
    ASSERT_TRUE(Read("C,50\nD,50\nE,50", false).Ok());
    EXPECT_TRUE(old.expired());
    // Three new teams add 6 to the starting count; 10 would mean that the first two were still
    // subscribed.
    EXPECT_EQ(listeners(), before + 6);
    EXPECT_EQ(records.league->GetTeam(0)->GetTeamName(), "C");
}

// The sort must be stable. Teams 1 and 3 have won their only game and lead in id order, ahead of
// the two at 0 percent.
TEST_F(LeagueSetupTest, GetTeamsSortsByWinPercentageKeepingTies) {
    ASSERT_TRUE(Read("A,50\nB,50\nC,50\nD,50").Ok());
    records.league->GetTeam(1)->GetCurrentSeasonStats().AddResult(1, 0);
    records.league->GetTeam(3)->GetCurrentSeasonStats().AddResult(1, 0);
    records.league->GetTeam(0)->GetCurrentSeasonStats().AddResult(0, 1);
    std::vector<int> order;
    for (const TeamPtr& team : records.league->GetTeams()) {
        order.push_back(team->GetTeamID());
    }
    // C has no games (0 %), A lost its only game (0 %): they keep their earlier order A, C.
    EXPECT_THAT(order, ElementsAre(1, 3, 0, 2));
}

TEST_F(LeagueSetupTest, UnknownTeamIsLoggedAndNull) {
    ASSERT_TRUE(Read("A,50").Ok());
    engine::LogCapture log;
    // An unknown id gives null, so callers have to check the pointer before using it.
    EXPECT_EQ(records.league->GetTeam(12), nullptr);
    EXPECT_TRUE(log.Contains("No team found with id 12"));
}

TEST_F(LeagueSetupTest, SetTeamsInstallsALoadedLeagueAndSubscribesIt) {
    const auto loaded = std::make_shared<Team>();
    // A default-made team gets its id set directly, in the way a loader would fill it. The id 5
    // differs from its index 0, so the lookup has to go by id.
    testing::SetField(*loaded, "_teamID", 5);
    const size_t listeners = LeagueSystem::OnRegularSeasonFinished.ListenerCount() +
                             LeagueSystem::OnContractsDue.ListenerCount();
    // Team 5 meets itself because it is the only one there; SetTeams stores the list as given.
    const MatchList matches = {std::make_shared<Match>(1, 1, 5, 5)};
    records.league->SetTeams({loaded}, 3, matches);
    EXPECT_EQ(records.league->GetTeam(5), loaded);
    EXPECT_EQ(records.league->GetMatches(), matches);
    // The index comes back unchanged although the list holds one match, so a caller has to pass an
    // index that fits its matches.
    EXPECT_EQ(records.league->GetNextMatchIndex(), 3);
    EXPECT_EQ(LeagueSystem::OnRegularSeasonFinished.ListenerCount() +
                  LeagueSystem::OnContractsDue.ListenerCount(),
              listeners + 2);
}

}  // namespace
}  // namespace cw
