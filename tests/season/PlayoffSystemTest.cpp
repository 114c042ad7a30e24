/*
 * Tests the playoff system as a whole: seeding from the final standings, moving winners from round
 * to round, the user's standing, and loading a saved bracket. Most tests build a scene with a
 * scripted simulator, fill the bracket through the end-of-season event and play rounds directly,
 * without frames or routines. Deciding the last series of a round makes the system fill the next
 * round and move its round number on, until the final ends the playoffs. The load tests copy a
 * half-played bracket through its field lists and hand it to a fresh scene. Team IDs start at 0,
 * so in a normally seeded bracket team i is seed i + 1.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "season/PlayoffTestSupport.h"

namespace cw {
namespace {

using testing::playoff::PlayoffScene;
using testing::playoff::SeriesSimulator;

// (home team ID, home seed, away team ID, away seed) of every slot of a round.
using SlotView = std::tuple<int, int, int, int>;

// Flattens a round into plain values in slot order, so that one comparison covers pairings, seeds
// and home advantage.
std::vector<SlotView> Slots(const PlayoffRound& round) {
    std::vector<SlotView> slots;
    for (const PlayoffMatchupPtr& m : round.GetMatchups()) {
        slots.emplace_back(m->GetHomeTeamID(), m->GetHomeTeamSeed(), m->GetAwayTeamID(),
                           m->GetAwayTeamSeed());
    }
    return slots;
}

// Plays every round to its end, as the routine for an eliminated user does, without frames.
void PlayOutBracket(PlayoffScene& world) {
    // Starts at the current round, so a loaded bracket plays on from where it was saved. The loop
    // needs its own counter because the system's round number stays at 3 after the final.
    for (int round = world.playoffs->GetPlayoffRound(); round < PlayoffSystem::kRoundCount;
         ++round) {
        world.Round(round).SimSeries();
    }
}

TEST(PlayoffSystemSeeding, TheEndOfTheRegularSeasonSeedsTheSixteenBestTeams) {
    PlayoffScene world(7, 20);
    // Standings in reverse ID order, so that seeds come from the places, not from the IDs:
    // the team at place p (seed p + 1) has ID 19 − p.
    TeamList standings(world.teams.rbegin(), world.teams.rend());
    int updates = 0;
    engine::Subscription counting =
        PlayoffRound::OnPlayoffRoundUpdated.Subscribe([&](PlayoffRound&) { ++updates; });

    LeagueSystem::OnRegularSeasonFinished.Raise(standings, SeasonStage::Playoffs);

    // Inverts the reversed standings: seed 1 is team 19 and seed 16 is team 4. The seeds of each
    // pair below add up to 17.
    const auto id = [](int seed) { return 20 - seed; };
    EXPECT_THAT(
        Slots(world.Round(0)),
        ::testing::ElementsAre(SlotView{id(1), 1, id(16), 16}, SlotView{id(8), 8, id(9), 9},
                               SlotView{id(3), 3, id(14), 14}, SlotView{id(6), 6, id(11), 11},
                               SlotView{id(5), 5, id(12), 12}, SlotView{id(4), 4, id(13), 13},
                               SlotView{id(7), 7, id(10), 10}, SlotView{id(2), 2, id(15), 15}));
    EXPECT_EQ(world.playoffs->GetPlayoffRound(), 0);
    EXPECT_EQ(world.playoffs->GetQualifiedTeams(),
              TeamList(standings.begin(), standings.begin() + 16));
    // One update for each filled slot of round 0, and none for the later rounds.
    EXPECT_EQ(updates, 8);
    // The later rounds wait with their empty slots.
    for (int round = 1; round < PlayoffSystem::kRoundCount; ++round) {
        for (const PlayoffMatchupPtr& slot : world.Round(round).GetMatchups()) {
            EXPECT_TRUE(slot->IsPlaceholder());
        }
    }
}

TEST(PlayoffSystemSeeding, RoundsHaveEightFourTwoAndOneSlots) {
    PlayoffScene world;
    const std::vector<size_t> expected = {8, 4, 2, 1};
    for (int round = 0; round < PlayoffSystem::kRoundCount; ++round) {
        EXPECT_EQ(world.Round(round).GetMatchups().size(), expected[static_cast<size_t>(round)]);
        EXPECT_EQ(world.Round(round).GetPlayoffRoundNumber(), round);
    }
    EXPECT_EQ(world.playoffs->GetAllPlayoffsMatchups().size(), 15u);
    engine::LogCapture log;
    // Rounds run from 0 to 3; any other number logs a message and gives null, so callers must
    // check the result.
    EXPECT_EQ(world.playoffs->GetRound(4), nullptr);
    EXPECT_TRUE(log.Contains("There is no playoff round 4"));
}

TEST(PlayoffSystemSeeding, AShortLeagueMakesNoBracket) {
    PlayoffScene world(7, 12);
    const PlayoffMatchupList before = world.playoffs->GetAllPlayoffsMatchups();
    engine::LogCapture log;

    world.SeedBracket();

    // The lists hold pointers, so equality means that no slot was given a new series, not just
    // that the teams look alike.
    EXPECT_EQ(world.playoffs->GetAllPlayoffsMatchups(), before);
    EXPECT_TRUE(world.playoffs->GetQualifiedTeams().empty());
    EXPECT_TRUE(log.Contains("The playoffs need 16 teams but the standings hold 12"));
}

TEST(PlayoffSystemSeeding, ASecondPlayoffSystemIsDiscarded) {
    PlayoffScene world;
    // Adding a second system to the same scene gives null. The season event is static, so a second
    // listener would seed as well and the count below would be 16, not 8.
    EXPECT_EQ(world.play.Scene().Scene().Add<PlayoffSystem>(world.play.Context()), nullptr);
    int updates = 0;
    engine::Subscription counting =
        PlayoffRound::OnPlayoffRoundUpdated.Subscribe([&](PlayoffRound&) { ++updates; });
    LeagueSystem::OnRegularSeasonFinished.Raise(world.teams, SeasonStage::Playoffs);
    EXPECT_EQ(updates, 8);
}

TEST(PlayoffSystemSeeding, RoundsWithTheWrongNumberOfTeamsAreRefused) {
    PlayoffScene world;
    world.SeedBracket();
    const PlayoffMatchupList before = world.playoffs->GetAllPlayoffsMatchups();
    engine::LogCapture log;

    // A round needs two teams per slot: 16, 8, 4 and 2 for rounds 0 to 3. The three calls fail in
    // turn on the count, on a null team within a correct count, and on the round number.
    world.playoffs->SetTeamsInRound(1, TeamList(world.teams.begin(), world.teams.begin() + 6));
    world.playoffs->SetTeamsInRound(3, TeamList{world.teams[0], nullptr});
    world.playoffs->SetTeamsInRound(4, TeamList(world.teams.begin(), world.teams.begin() + 2));

    EXPECT_EQ(world.playoffs->GetAllPlayoffsMatchups(), before);
    EXPECT_TRUE(log.Contains("Playoff round 1 needs 8 teams but was given 6"));
    EXPECT_TRUE(log.Contains("Playoff round 3 was given a missing team"));
    EXPECT_TRUE(log.Contains("There is no playoff round 4"));
}

TEST(PlayoffSystemBracket, WinnersMeetInSlotOrderWithTheUpperSlotAtHome) {
    PlayoffScene world(1);
    world.simulator->winnerOf = SeriesSimulator::BetterSeedWins;
    world.SeedBracket();

    // Team i is seed i + 1. The round 0 winners in slot order are seeds 1, 8, 3, 6, 5, 4, 7, 2.
    world.Round(0).SimSeries();
    EXPECT_EQ(world.playoffs->GetPlayoffRound(), 1);
    // Slots 2i and 2i + 1 feed slot i of the next round, with the winner of the even slot at home.
    // Seeds 1 and 8 won slots 0 and 1, so teams 0 and 7 meet in slot 0. From round 1 on the seeds
    // are stored as 0.
    EXPECT_THAT(Slots(world.Round(1)),
                ::testing::ElementsAre(SlotView{0, 0, 7, 0}, SlotView{2, 0, 5, 0},
                                       // The winner of 5–12 hosts the winner of 4–13.
                                       SlotView{4, 0, 3, 0}, SlotView{6, 0, 1, 0}));

    world.Round(1).SimSeries();
    EXPECT_EQ(world.playoffs->GetPlayoffRound(), 2);
    // Equal seeds leave the win to the lower ID: 0 beats 7, 2 beats 5, 3 beats 4 and 1 beats 6.
    // Team 3 came from the upper slot of its pair and so hosts team 1.
    EXPECT_THAT(Slots(world.Round(2)),
                ::testing::ElementsAre(SlotView{0, 0, 2, 0}, SlotView{3, 0, 1, 0}));

    world.Round(2).SimSeries();
    EXPECT_EQ(world.playoffs->GetPlayoffRound(), 3);
    // Seeds 1 and 2 meet only in the final.
    EXPECT_THAT(Slots(world.Round(3)), ::testing::ElementsAre(SlotView{0, 0, 1, 0}));
}

TEST(PlayoffSystemBracket, TheFinalPutsTheFirstTeamGivenAtHome) {
    PlayoffScene world;
    world.playoffs->SetTeamsInRound(3, TeamList{world.teams[9], world.teams[4]});
    // The given order decides who is at home; team 9 hosts although team 4 has the lower ID.
    EXPECT_THAT(Slots(world.Round(3)), ::testing::ElementsAre(SlotView{9, 0, 4, 0}));
    EXPECT_EQ(world.Round(3).GetMatchups()[0]->GetMatches().size(), 4u);
}

TEST(PlayoffSystemBracket, TheDecidingGameOpensTheNextRoundBeforeSimMatchesReturns) {
    PlayoffScene world(1);
    world.SeedBracket();
    // Shows that the listener reached its checks; without it the test would pass even if round 0
    // never announced.
    bool checked = false;
    // Subscribed after seeding, because filling round 0 also announces it, at a time when the
    // round number is still 0.
    engine::Subscription watching =
        PlayoffRound::OnPlayoffRoundUpdated.Subscribe([&](PlayoffRound& round) {
            // Filling round 1 during the call below raises updates of its own, which are not the
            // ones wanted here.
            if (&round != &world.Round(0)) {
                return;
            }
            // Round 0's own update comes at the very end of its SimMatches.
            checked = true;
            EXPECT_EQ(world.playoffs->GetPlayoffRound(), 1);
            for (const PlayoffMatchupPtr& slot : world.Round(1).GetMatchups()) {
                EXPECT_FALSE(slot->IsPlaceholder());
            }
        });

    world.Round(0).SimMatches();

    EXPECT_TRUE(checked);
    // One game for each series of round 0, so the newly opened round has not been played into.
    EXPECT_EQ(world.simulator->calls.size(), 8u);
}

TEST(PlayoffSystemBracket, TheFinalEndsThePlayoffsOnce) {
    PlayoffScene world(3);
    world.SeedBracket();
    std::vector<std::pair<size_t, SeasonStage>> finished;
    engine::Subscription listening =
        PlayoffSystem::OnPlayoffsFinished.Subscribe([&](const TeamList& teams, SeasonStage stage) {
            finished.emplace_back(teams.size(), stage);
        });

    PlayOutBracket(world);
    ASSERT_EQ(finished.size(), 1u);
    // The event carries an empty team list and names the stage that follows, so listeners cannot
    // read the champion from it.
    EXPECT_EQ(finished[0], std::make_pair(size_t{0}, SeasonStage::OffSeason));
    EXPECT_EQ(world.playoffs->GetPlayoffRound(), 3);

    // Nothing that can happen after the final announces it again.
    PlayoffMatchup& final = world.Slot(3, 0);
    // Three ways to reach the completion check again with a decided final: through the series, by
    // playing out the round, and by asking for one more game in each series.
    final.CheckForSeriesWinner();
    world.Round(3).SimSeries();
    world.Round(3).SimMatches();
    EXPECT_EQ(finished.size(), 1u);
    EXPECT_EQ(world.playoffs->GetPlayoffRound(), 3);
}

TEST(PlayoffSystemBracket, PlayoffGamesLeaveEveryRegularSeasonRecordAlone) {
    PlayoffScene world(7);
    for (const TeamPtr& team : world.teams) {
        // Gives the teams a result beforehand, so that a record cleared by the playoffs would show
        // up as well as one that was added to.
        team->GetCurrentSeasonStats().AddResult(team->GetTeamID(), 10);
    }
    std::vector<std::pair<int, int>> before;
    for (const TeamPtr& team : world.teams) {
        before.push_back(team->GetCurrentSeasonStats().GetRecord());
    }
    world.SeedBracket();

    PlayOutBracket(world);

    // Fifteen series of at least four games each make 60 games; fewer would mean that the
    // unchanged records prove nothing.
    ASSERT_GE(world.simulator->calls.size(), 15u * 4u);
    for (size_t i = 0; i < world.teams.size(); ++i) {
        EXPECT_EQ(world.teams[i]->GetCurrentSeasonStats().GetRecord(), before[i]) << i;
    }
}

TEST(PlayoffSystemBracket, ASecondSeasonOverwritesOnlyTheRoundsItReaches) {
    PlayoffScene world(1);
    world.SeedBracket();
    PlayOutBracket(world);
    const PlayoffMatchupList lastSeason = world.playoffs->GetAllPlayoffsMatchups();

    // Seeding again moves the round number back to 0 and replaces the eight series of round 0.
    // Rounds 1 to 3 keep last season's series until new winners reach them, so code reading later
    // rounds can meet old results.
    world.SeedBracket();

    EXPECT_EQ(world.playoffs->GetPlayoffRound(), 0);
    const PlayoffMatchupList now = world.playoffs->GetAllPlayoffsMatchups();
    for (size_t i = 0; i < now.size(); ++i) {
        // Slots 0 … 7 are round 0.
        EXPECT_EQ(now[i] == lastSeason[i], i >= 8) << i;
    }
}

// The user's standing in the current round, as the play tab and the league read it.
TEST(PlayoffSystemUser, SeriesStateDecidesWhichRoutineFits) {
    struct Case {
        const char* name;
        int userTeam;
        int userSeriesWinner;  // -1: the user's series is not played
        bool inPlayoffs;
        bool seriesOver;
    };
    // The user's series counts as over also when he has none, as for team 17. MyTeamSeriesOver
    // therefore cannot tell a winner who waits from a user who is out; IsTeamInPlayoffs has to be
    // asked as well.
    const Case cases[] = {
        {"NotQualified", 17, -1, false, true}, {"SeriesOpen", 0, -1, true, false},
        {"SeriesWon", 0, 0, true, true},       {"SeriesLost", 0, 15, false, true},
        {"AwayTeamWon", 15, 15, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayoffScene world(1, 20, c.userTeam);
        world.SeedBracket();
        if (c.userSeriesWinner != -1) {
            const int winner = c.userSeriesWinner;
            // Names the winner by team ID whatever the pairing. In a best of one a single game
            // then decides slot 0, where team 0 hosts team 15.
            world.simulator->winnerOf = [winner](const Match&) { return winner; };
            world.Slot(0, 0).SimulateSeries();
        }
        EXPECT_EQ(world.playoffs->IsTeamInPlayoffs(), c.inPlayoffs);
        EXPECT_EQ(world.playoffs->MyTeamSeriesOver(), c.seriesOver);
        const PlayoffMatchupPtr next = world.playoffs->GetNextMatchData();
        if (c.userTeam == 17) {
            // A user who never qualified has no matchup at all, while one who lost still gets his
            // decided series back.
            EXPECT_EQ(next, nullptr);
        } else {
            EXPECT_EQ(next, world.Round(0).GetMatchups()[0]);
        }
    }
}

TEST(PlayoffSystemUser, TheNextMatchupFollowsTheUserIntoTheNextRound) {
    PlayoffScene world(1, 20, 7);
    world.simulator->winnerOf = SeriesSimulator::BetterSeedWins;
    world.SeedBracket();
    // Team 7 is seed 8 and plays seed 9 in slot 1.
    EXPECT_EQ(world.playoffs->GetNextMatchData(), world.Round(0).GetMatchups()[1]);

    // In a best of one, one game per series decides the whole round, so the next round is already
    // filled when this returns.
    world.Round(0).SimMatches();

    // Seed 8 beat seed 9 and meets seed 1 away in round 1's first slot.
    EXPECT_EQ(world.playoffs->GetNextMatchData(), world.Round(1).GetMatchups()[0]);

    // Out in round 1: the last series stays the next matchup, the user is no longer in.
    world.Round(1).SimMatches();
    EXPECT_FALSE(world.playoffs->IsTeamInPlayoffs());
    // The system has moved on to round 2 by now, but the matchup returned is still the round 1
    // series that team 0 won.
    EXPECT_EQ(world.playoffs->GetNextMatchData()->GetSeriesWinner(), 0);
}

// Copies a record through its field list, as a save written and read back does.
struct FieldCollector {
    // Holds the values in the order in which the record lists its fields. Names are ignored, so
    // reading back relies on that order being the same.
    std::vector<std::any> values;
    template <class Field>
    void operator()(std::string_view, Field& field) {
        values.emplace_back(field);
    }
};
struct FieldFiller {
    // A reference, so the collected values must outlive the filler.
    const std::vector<std::any>& values;
    size_t next = 0;
    template <class Field>
    void operator()(std::string_view, Field& field) {
        // any_cast throws if the stored type differs from the field's, so a field list that
        // changes between writing and reading fails the test.
        field = std::any_cast<Field>(values[next++]);
    }
};

// Returns new matchup objects in the same order, so a test can drop the scene they came from and
// still compare pointers after loading. Null entries are not accepted.
PlayoffMatchupList CopyThroughFields(const PlayoffMatchupList& saved) {
    PlayoffMatchupList loaded;
    for (const PlayoffMatchupPtr& matchup : saved) {
        FieldCollector collector;
        matchup->Fields(collector);
        auto copy = std::make_shared<PlayoffMatchup>();
        FieldFiller filler{collector.values};
        copy->Fields(filler);
        loaded.push_back(copy);
    }
    return loaded;
}

class PlayoffSystemLoad : public ::testing::Test {
protected:
    // A bracket in round 1 with the user's series 2–1 up, written out through the field lists.
    void SetUp() override {
        // Local to the setup, so this scene is gone before a test builds its own and the two never
        // listen to the static events together.
        auto world = std::make_unique<PlayoffScene>(7, 20, 0);
        world->simulator->winnerOf = SeriesSimulator::BetterSeedWins;
        world->SeedBracket();
        world->Round(0).SimSeries();
        // Shared, so that copies of the callable go on counting from the same number.
        auto played = std::make_shared<int>(0);
        // Team 0 plays team 7: the lower ID wins games one and three and the higher ID wins game
        // two, which gives 2–1. Taking the smaller or larger ID keeps this independent of who is
        // at home.
        world->simulator->winnerOf = [played](const Match& match) {
            return ++*played == 2 ? std::max(match.GetHomeTeamID(), match.GetAwayTeamID())
                                  : std::min(match.GetHomeTeamID(), match.GetAwayTeamID());
        };
        for (int game = 0; game < 3; ++game) {
            world->Slot(1, 0).SimulateNextGameInSeries();
        }
        ASSERT_EQ(world->Slot(1, 0).GetSeriesScore(), std::make_pair(2, 1));
        savedRound = world->playoffs->GetPlayoffRound();
        saved = CopyThroughFields(world->playoffs->GetAllPlayoffsMatchups());
    }

    int savedRound = 0;
    PlayoffMatchupList saved;
};

TEST_F(PlayoffSystemLoad, DealsTheFlatListBackRoundByRound) {
    PlayoffScene world(7, 20, 0);
    int updates = 0;
    engine::Subscription counting =
        PlayoffRound::OnPlayoffRoundUpdated.Subscribe([&](PlayoffRound&) { ++updates; });

    // The flat list is cut by the round sizes 8, 4, 2 and 1, so the rounds start at indices 0, 8,
    // 12 and 14. The series are put in place as given, not copied, and each of the 15 slots
    // announces an update.
    world.playoffs->SetLoadData(savedRound, saved);

    EXPECT_EQ(world.playoffs->GetPlayoffRound(), 1);
    EXPECT_EQ(world.playoffs->GetAllPlayoffsMatchups(), saved);
    EXPECT_EQ(world.Round(0).GetMatchups()[7], saved[7]);
    EXPECT_EQ(world.Round(1).GetMatchups()[0], saved[8]);
    EXPECT_EQ(world.Round(3).GetMatchups()[0], saved[14]);
    EXPECT_EQ(updates, 15);
    EXPECT_EQ(world.Slot(1, 0).GetSeriesScore(), std::make_pair(2, 1));
    EXPECT_EQ(world.playoffs->GetNextMatchData(), saved[8]);
    EXPECT_TRUE(world.playoffs->IsTeamInPlayoffs());
}

TEST_F(PlayoffSystemLoad, ALoadedBracketPlaysOnToTheFinal) {
    PlayoffScene world(7, 20, 0);
    world.simulator->winnerOf = SeriesSimulator::BetterSeedWins;
    world.playoffs->SetLoadData(savedRound, saved);
    int finished = 0;
    engine::Subscription listening = PlayoffSystem::OnPlayoffsFinished.Subscribe(
        [&](const TeamList&, SeasonStage) { ++finished; });

    PlayOutBracket(world);

    // The loaded 2–1 counts: two more wins for team 0 end the series at 4–1, where a restarted
    // series would end 4–0.
    EXPECT_EQ(world.Slot(1, 0).GetSeriesScore(), std::make_pair(4, 1));
    EXPECT_EQ(world.playoffs->GetPlayoffRound(), 3);
    EXPECT_EQ(world.Slot(3, 0).GetSeriesWinner(), 0);
    EXPECT_EQ(finished, 1);
}

TEST_F(PlayoffSystemLoad, AnImpossibleSaveChangesNothing) {
    PlayoffMatchupList missingOne(saved.begin(), saved.end() - 1);
    PlayoffMatchupList withAHole = saved;
    // The hole comes after four good series, so a load that replaced slots before checking the
    // whole list would leave a changed bracket behind.
    withAHole[4] = nullptr;
    PlayoffMatchupList oneTooMany = saved;
    oneTooMany.push_back(saved[0]);
    struct Case {
        int round;
        // Refers to the lists above instead of copying them, so they have to stay alive while the
        // cases are used.
        const PlayoffMatchupList& matchups;
        const char* message;
    };
    const Case cases[] = {
        {4, saved, "The saved playoff round 4 does not exist"},
        {-1, saved, "The saved playoff round -1 does not exist"},
        {1, missingOne, "The saved bracket holds 14 series but has 15 slots"},
        {1, oneTooMany, "The saved bracket holds 16 series but has 15 slots"},
        {1, withAHole, "The saved bracket has an empty slot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        PlayoffScene world;
        // Seeded first, so that there are real series to lose; both the slots and the round number
        // must come through the refused load unchanged.
        world.SeedBracket();
        const PlayoffMatchupList before = world.playoffs->GetAllPlayoffsMatchups();
        engine::LogCapture log;

        world.playoffs->SetLoadData(c.round, c.matchups);

        EXPECT_EQ(world.playoffs->GetAllPlayoffsMatchups(), before);
        EXPECT_EQ(world.playoffs->GetPlayoffRound(), 0);
        EXPECT_TRUE(log.Contains(c.message));
    }
}

}  // namespace
}  // namespace cw
