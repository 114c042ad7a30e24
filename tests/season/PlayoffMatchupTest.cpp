/*
 * Plays PlayoffMatchup series against a scripted simulator and checks the schedule, the score and
 * the announced winner. A PlayoffScene supplies the configuration, league, game manager and
 * simulator, and has to exist before the series, whose constructor already schedules games. Each
 * simulated game then updates the series score, may append another home game, and may decide the
 * series. Most tests steer the results through the simulator's winnerOf callback and compare the
 * venues as a string of H and A.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "season/PlayoffTestSupport.h"

namespace cw {
namespace {

using testing::playoff::PlayoffScene;
using testing::playoff::Venues;

// The IDs differ from the seeds passed to the constructor, so a mix-up of team ID and seed would
// show in the checks.
constexpr int kHome = 3;
constexpr int kAway = 12;

// Decides the games of one series in playing order: 'H' is a win of the series' home team, 'A'
// of its away team, whatever the venue.
void FollowScript(testing::playoff::SeriesSimulator& simulator, std::string script) {
    // The position lives behind a shared pointer, so copies of the callback advance the same
    // counter and the lambda needn't be mutable.
    auto played = std::make_shared<size_t>(0);
    simulator.winnerOf = [script = std::move(script), played](const Match&) {
        // The bounds-checked at() throws once the script is used up, so a game played beyond the
        // expected end can't pass unnoticed.
        const char side = script.at((*played)++);
        return side == 'H' ? kHome : kAway;
    };
}

// H and A mean different things in the two strings: in script they name the winner of a game, in
// venues the side that hosts it. The venues cover the scheduled games and may be longer than
// gamesPlayed. The score is (home wins, away wins).
struct SeriesCase {
    const char* name;
    int bestOf;
    const char* script;
    const char* venues;
    std::pair<int, int> score;
    int winner;
    int gamesPlayed;
};

// Keeps the test names readable in the test listings.
void PrintTo(const SeriesCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayoffMatchupSeries : public ::testing::TestWithParam<SeriesCase> {};

// Runs one table row from start to finish. The scheduled games and the simulator calls are checked
// separately, because a series may end with games still unplayed.
TEST_P(PlayoffMatchupSeries, PlaysToTheDecidingGameWithTheRightVenues) {
    const SeriesCase& c = GetParam();
    PlayoffScene world(c.bestOf);
    FollowScript(*world.simulator, c.script);
    PlayoffMatchup series(kHome, 4, kAway, 13);

    series.SimulateSeries();

    EXPECT_EQ(Venues(series), c.venues);
    EXPECT_EQ(series.GetSeriesScore(), c.score);
    EXPECT_TRUE(series.GetMatchupStatus());
    EXPECT_EQ(series.GetSeriesWinner(), c.winner);
    EXPECT_EQ(static_cast<int>(world.simulator->calls.size()), c.gamesPlayed);
    // Every game is played by the two teams of the series.
    for (const MatchPtr& game : series.GetMatches()) {
        EXPECT_TRUE(game->IsMyTeamMatch(kHome) && game->IsMyTeamMatch(kAway));
    }
}

// A series starts with as many games as it takes wins, and grows when the home team's wins plus
// its remaining games fall below that number. In AHAHAHH the losses in games one, three and five
// leave 0 + 3, 1 + 2 and 2 + 1, each short of four, which makes seven games. The case names become
// test names, so they have to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Series, PlayoffMatchupSeries,
    ::testing::Values(
        // A sweep needs exactly the first four games, two at each venue.
        SeriesCase{"BestOf7HomeSweep", 7, "HHHH", "HAHA", {4, 0}, kHome, 4},
        // Each home loss that leaves the home team short of games adds one more home game, so
        // the away sweep leaves three scheduled games unplayed.
        SeriesCase{"BestOf7AwaySweep", 7, "AAAA", "HAHAHHH", {0, 4}, kAway, 4},
        SeriesCase{"BestOf7FullLengthHomeWins", 7, "AHAHAHH", "HAHAHHH", {4, 3}, kHome, 7},
        SeriesCase{"BestOf7FullLengthAwayWins", 7, "HAHAHAA", "HAHAHHH", {3, 4}, kAway, 7},
        SeriesCase{"BestOf1HomeWins", 1, "H", "H", {1, 0}, kHome, 1},
        SeriesCase{"BestOf1AwayWins", 1, "A", "H", {0, 1}, kAway, 1},
        SeriesCase{"BestOf3HomeSweep", 3, "HH", "HA", {2, 0}, kHome, 2},
        SeriesCase{"BestOf3HomeLosesFirst", 3, "AHH", "HAH", {2, 1}, kHome, 3},
        SeriesCase{"BestOf3HomeLosesSecond", 3, "HAA", "HAH", {1, 2}, kAway, 3}),
    [](const ::testing::TestParamInfo<SeriesCase>& info) { return info.param.name; });

TEST(PlayoffMatchupGames, FirstGamesAlternateVenuesAndCarryTheirNumber) {
    PlayoffScene world(7);
    // Peeking doesn't use up an ID. Taken before the series is built, this is the number its first
    // game will get, and the other three follow without a gap.
    const int firstID = world.gameManager->PeekNextMatchID();
    PlayoffMatchup series(kHome, 4, kAway, 13);

    ASSERT_EQ(series.GetMatches().size(), 4u);
    EXPECT_EQ(Venues(series), "HAHA");
    for (int g = 0; g < 4; ++g) {
        const Match& game = *series.GetMatches()[static_cast<size_t>(g)];
        EXPECT_EQ(game.GetMatchID(), firstID + g);
        EXPECT_EQ(game.GetWeek(), g);
        EXPECT_FALSE(game.GetMatchStatus());
    }
    EXPECT_EQ(series.GetSeriesScore(), std::make_pair(0, 0));
    // The value -1 stands for a series that is still undecided.
    EXPECT_EQ(series.GetSeriesWinner(), -1);
    EXPECT_EQ(series.GetHomeTeamSeed(), 4);
    EXPECT_EQ(series.GetAwayTeamSeed(), 13);
}

// After this loss three games remain, one fewer than the four wins the home team still needs, so
// the fifth game is appended within the same call.
TEST(PlayoffMatchupGames, HomeLossInGameOneAddsAFifthHomeGameAtOnce) {
    PlayoffScene world(7);
    FollowScript(*world.simulator, "A");
    PlayoffMatchup series(kHome, 1, kAway, 16);
    // Read after the constructor has taken its four IDs, so this is the number the added game must
    // receive.
    const int nextID = world.gameManager->PeekNextMatchID();

    series.SimulateNextGameInSeries();

    ASSERT_EQ(series.GetMatches().size(), 5u);
    const Match& added = *series.GetMatches().back();
    EXPECT_EQ(added.GetHomeTeamID(), kHome);
    EXPECT_EQ(added.GetAwayTeamID(), kAway);
    // The added game has week 0 and doesn't continue the 0 to 3 of the first four, so the week
    // can't be used to order the games of a series.
    EXPECT_EQ(added.GetWeek(), 0);
    EXPECT_EQ(added.GetMatchID(), nextID);
    EXPECT_EQ(series.GetSeriesScore(), std::make_pair(0, 1));
    EXPECT_FALSE(series.GetMatchupStatus());
}

// Every possible run of results, for every series length: the series never holds more games
// than its length, the venues follow home, away, … for the first games and home after that,
// and the winner has exactly the deciding number of wins.
TEST(PlayoffMatchupGames, NoRunOfResultsNeedsMoreGamesThanTheSeriesLength) {
    const std::vector<std::pair<int, std::string>> lengths = {
        {1, "H"}, {3, "HAH"}, {5, "HAHHH"}, {7, "HAHAHHH"}};
    for (const auto& [bestOf, allVenues] : lengths) {
        // A majority of an odd length: 1, 2, 3 and 4 wins for series of 1, 3, 5 and 7 games.
        const int wins = (bestOf + 1) / 2;
        // Each bit of results decides one game, lowest bit first, with 1 for an away win. For a
        // best of three the value 5, binary 101, reads away, home, away and ends 1 to 2. The four
        // lengths add up to 2 + 8 + 32 + 128 = 170 runs, each with its own scene.
        for (int results = 0; results < (1 << bestOf); ++results) {
            PlayoffScene world(bestOf);
            auto played = std::make_shared<int>(0);
            world.simulator->winnerOf = [results, played](const Match&) {
                return (results >> (*played)++) & 1 ? kAway : kHome;
            };
            PlayoffMatchup series(kHome, 1, kAway, 16);
            series.SimulateSeries();

            const std::string venues = Venues(series);
            // The trace adds the length and the bit pattern to a failure message; without it
            // nothing would tell which of the many runs failed.
            SCOPED_TRACE("best of " + std::to_string(bestOf) + ", results " +
                         std::to_string(results) + ", venues " + venues);
            EXPECT_LE(static_cast<int>(series.GetMatches().size()), bestOf);
            // A short series must match the start of the full pattern: a home sweep in a best of
            // seven gives HAHA, the first four letters of HAHAHHH.
            EXPECT_EQ(allVenues.substr(0, venues.size()), venues);
            const auto [home, away] = series.GetSeriesScore();
            EXPECT_EQ(std::max(home, away), wins);
            EXPECT_EQ(series.GetSeriesWinner(), home == wins ? kHome : kAway);
            // The callback's own count has to equal the sum of the wins, so no game is simulated
            // without being scored.
            EXPECT_EQ(*played, home + away);
        }
    }
}

TEST(PlayoffMatchupDecision, IsAnnouncedOnceAndStopsThePlay) {
    PlayoffScene world(3);
    FollowScript(*world.simulator, "AA");
    PlayoffMatchup series(kHome, 2, kAway, 15);
    // Stores the address of the announced series, which shows that listeners receive the series
    // itself and not a copy.
    std::vector<std::pair<PlayoffMatchup*, int>> announced;
    engine::Subscription listening = PlayoffMatchup::OnMatchupCompleted.Subscribe(
        [&](PlayoffMatchup& matchup, int winner) { announced.emplace_back(&matchup, winner); });

    series.SimulateSeries();
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], std::make_pair(&series, kAway));

    // Asking again, or trying to play on, neither announces the series again nor plays a game.
    EXPECT_EQ(series.CheckForSeriesWinner(), kAway);
    series.SimulateNextGameInSeries();
    series.SimulateSeries();
    EXPECT_EQ(announced.size(), 1u);
    EXPECT_EQ(world.simulator->calls.size(), 2u);
    EXPECT_EQ(series.GetSeriesScore(), std::make_pair(0, 2));
}

TEST(PlayoffMatchupDecision, CheckWithoutAWinnerReturnsMinusOne) {
    PlayoffScene world(7);
    FollowScript(*world.simulator, "HA");
    PlayoffMatchup series(kHome, 2, kAway, 15);
    series.SimulateNextGameInSeries();
    series.SimulateNextGameInSeries();
    EXPECT_EQ(series.CheckForSeriesWinner(), -1);
    EXPECT_EQ(series.GetSeriesScore(), std::make_pair(1, 1));
    // At 1-1 with two games left the home team could no longer reach four wins: a fifth game.
    EXPECT_EQ(series.GetMatches().size(), 5u);
}

// With the setting on, the simulator is handed the user's team, and with it off -1. Team 7 doesn't
// play in this series and is passed on all the same, so the series doesn't filter the ID.
TEST(PlayoffMatchupPlay, ForcesTheUsersWinOnlyWhileTheSettingIsOn) {
    struct Case {
        bool forceWin;
        int userTeam;
        int expected;
    };
    for (const Case& c : {Case{true, kAway, kAway}, Case{false, kAway, -1}, Case{true, 7, 7},
                          Case{false, kHome, -1}}) {
        PlayoffScene world(7, 20, c.userTeam);
        world.gameManager->SetCurrentForceWinState(c.forceWin);
        PlayoffMatchup series(kHome, 4, kAway, 13);
        series.SimulateNextGameInSeries();
        ASSERT_EQ(world.simulator->calls.size(), 1u);
        EXPECT_EQ(world.simulator->calls[0].teamToForceWin, c.expected)
            << c.forceWin << " " << c.userTeam;
    }
}

// Both teams start with one booked result, so the final check catches playoff games being added to
// the records as well as the records being cleared.
TEST(PlayoffMatchupPlay, GamesLeaveTheRegularSeasonRecordsAlone) {
    PlayoffScene world(7);
    const TeamPtr home = world.league->GetTeam(kHome);
    const TeamPtr away = world.league->GetTeam(kAway);
    home->GetCurrentSeasonStats().AddResult(100, 90);
    away->GetCurrentSeasonStats().AddResult(80, 90);
    FollowScript(*world.simulator, "AHAHAHH");
    PlayoffMatchup series(kHome, 4, kAway, 13);

    series.SimulateSeries();

    EXPECT_EQ(series.GetSeriesScore(), std::make_pair(4, 3));
    EXPECT_EQ(home->GetCurrentSeasonStats().GetRecord(), std::make_pair(1, 0));
    EXPECT_EQ(away->GetCurrentSeasonStats().GetRecord(), std::make_pair(0, 1));
}

TEST(PlayoffMatchupPlay, AGameTheSimulatorLeavesUnfinishedCountsForNobody) {
    PlayoffScene world(7);
    // The simulator is called but doesn't end the match. Without a finished game there is no home
    // loss either, so the schedule stays at four games.
    world.simulator->endMatches = false;
    PlayoffMatchup series(kHome, 4, kAway, 13);
    engine::LogCapture log;

    // Stops after the one attempt instead of asking for the same game forever.
    series.SimulateSeries();

    EXPECT_EQ(world.simulator->calls.size(), 1u);
    EXPECT_EQ(series.GetSeriesScore(), std::make_pair(0, 0));
    EXPECT_FALSE(series.GetMatchupStatus());
    EXPECT_EQ(series.GetMatches().size(), 4u);
    EXPECT_TRUE(log.Contains("was not finished by the simulator"));
}

TEST(PlayoffMatchupPlay, WithoutASimulatorNothingIsPlayed) {
    PlayoffScene world(7);
    // Works on a copy of the current configuration and puts it back without a simulator, which
    // leaves the series length and the other settings as they were.
    Config config = world.configManager->GetCurrentConfig();
    config.MatchSimulator = nullptr;
    world.configManager->SetConfig(config);
    PlayoffMatchup series(kHome, 4, kAway, 13);
    engine::LogCapture log;

    series.SimulateSeries();

    // The first game is still the next one, so the failed attempt has neither consumed nor marked
    // it.
    EXPECT_EQ(series.GetNextMatch(), series.GetMatches().front());
    EXPECT_EQ(series.GetSeriesScore(), std::make_pair(0, 0));
    EXPECT_TRUE(log.Contains("No match simulator is configured"));
}

// A length of 0 can't yield a number of wins to reach, so the series falls back to one game and
// one win. The log capture opens before the constructor runs, so that a message from there is
// caught too. With no script set, the simulator gives this game to the home team.
TEST(PlayoffMatchupPlay, AnImpossibleSeriesLengthPlaysASingleGame) {
    PlayoffScene world(0);
    engine::LogCapture log;
    PlayoffMatchup series(kHome, 4, kAway, 13);
    EXPECT_EQ(series.GetMatches().size(), 1u);
    series.SimulateSeries();
    EXPECT_EQ(series.GetSeriesScore(), std::make_pair(1, 0));
    EXPECT_EQ(series.GetSeriesWinner(), kHome);
    EXPECT_TRUE(log.Contains("BestOfAmountInPlayoffs is 0"));
}

// Before the first game there is no last game, and the lookup returns null with a log entry. After
// two games the last one is at index 1 and the next at index 2; the fifth game, added by the loss
// in game two, goes to the end and doesn't disturb this.
TEST(PlayoffMatchupLookups, NextAndLastPlayedGame) {
    PlayoffScene world(7);
    FollowScript(*world.simulator, "HA");
    PlayoffMatchup series(kHome, 4, kAway, 13);
    engine::LogCapture log;

    EXPECT_EQ(series.GetLastPlayedMatch(), nullptr);
    EXPECT_TRUE(log.Contains("Did not find a match"));
    EXPECT_EQ(series.GetNextMatch(), series.GetMatches()[0]);

    series.SimulateNextGameInSeries();
    series.SimulateNextGameInSeries();
    // Clears the entry of the earlier failed lookup, which would otherwise make the check for its
    // absence fail.
    log.Clear();
    EXPECT_EQ(series.GetLastPlayedMatch(), series.GetMatches()[1]);
    EXPECT_TRUE(log.Contains("Found a match!"));
    EXPECT_FALSE(log.Contains("Did not find a match"));
    EXPECT_EQ(series.GetNextMatch(), series.GetMatches()[2]);
}

// A default-constructed matchup fills a bracket slot whose teams are not known yet. Its two team
// IDs are equal, so asking it to play must do nothing: no games are scheduled, the simulator isn't
// called and no winner results.
TEST(PlayoffMatchupPlaceholder, AnEmptySlotIsNeverPlayed) {
    PlayoffScene world(7);
    PlayoffMatchup empty;
    EXPECT_TRUE(empty.IsPlaceholder());
    EXPECT_EQ(empty.GetHomeTeamID(), empty.GetAwayTeamID());
    // Since -1 also means "no winner", code may pass it on as a team ID; an empty slot must not
    // claim to contain it.
    EXPECT_FALSE(empty.HasTeam(-1));

    empty.SimulateSeries();
    EXPECT_EQ(empty.CheckForSeriesWinner(), -1);

    EXPECT_TRUE(empty.GetMatches().empty());
    EXPECT_FALSE(empty.GetMatchupStatus());
    EXPECT_TRUE(world.simulator->calls.empty());
}

// Collects the names a record's field list visits, in order.
struct FieldNames {
    std::vector<std::string> names;
    template <class Field>
    void operator()(std::string_view name, Field&) {
        // Copies each name into a string of its own, so the list stays valid after the visit
        // whatever the view pointed to.
        names.emplace_back(name);
    }
};

// Pins both the names and their order. Other tests fetch private values by these names, so a
// renamed field has to be changed there as well.
TEST(PlayoffMatchupRecord, ListsItsSavedFieldsInDeclarationOrder) {
    PlayoffMatchup matchup;
    FieldNames visitor;
    matchup.Fields(visitor);
    EXPECT_THAT(visitor.names,
                ::testing::ElementsAre("_homeTeamID", "_homeTeamSeed", "_homeTeamWins",
                                       "_awayTeamID", "_awayTeamSeed", "_awayTeamWins", "_matches",
                                       "_matchupCompleted", "_seriesWinner"));
}

// Reads the state through the field list and not through the getters. The script AHH ends a best
// of three at 2 to 1, and the wins, the winner, the completed flag and the games must all be
// present in the fields for a saved series to carry them.
TEST(PlayoffMatchupRecord, FieldsCarryTheSeriesState) {
    PlayoffScene world(3);
    FollowScript(*world.simulator, "AHH");
    PlayoffMatchup played(kHome, 4, kAway, 13);
    played.SimulateSeries();

    EXPECT_EQ(testing::GetField<int>(played, "_homeTeamWins"), 2);
    EXPECT_EQ(testing::GetField<int>(played, "_awayTeamWins"), 1);
    EXPECT_EQ(testing::GetField<int>(played, "_seriesWinner"), kHome);
    EXPECT_TRUE(testing::GetField<bool>(played, "_matchupCompleted"));
    EXPECT_EQ(testing::GetField<MatchList>(played, "_matches"), played.GetMatches());
}

}  // namespace
}  // namespace cw
