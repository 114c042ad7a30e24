/*
 * Damages the text of a real save in many ways and checks that the loader refuses it with a
 * fitting message and leaves the running game untouched. The fixture plays a short game and keeps
 * its save as text; a case's function turns that text into a damaged one, which is written to a
 * second slot and loaded. The same list of cases runs against a game in progress and against the
 * league at start-up, with a snapshot and the listener counts compared before and after. Two
 * further tests look at borders, where one save must load and its close neighbour must not: the
 * nesting depth and the playoff rounds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "offseason/StaffMember.h"
#include "offseason/TradeOffer.h"
#include "persistence/JsonSaveReader.h"
#include "persistence/SaveTestSupport.h"

namespace cw {
namespace {

using ::testing::HasSubstr;
using testing::ListenerCounts;
using testing::ReplaceValueAfter;
using testing::SaveRun;
using testing::TemporaryDataDirectory;

// The save in the playoffs' last round with every series decided: a bracket that is over.
std::string PlayoffsWithTheFinalDecided(const std::string& text) {
    // Stage 1 is the playoffs, and rounds count from 0, so round 3 is the fourth and last. Both
    // values are set before the series are closed, because the stage and the round decide whether
    // a fully decided bracket is a fault.
    std::string damaged = ReplaceValueAfter(text, "{", "\"SeasonStage\":", "1");
    damaged = ReplaceValueAfter(damaged, "\n\"PlayoffRound\"", ":", "3");
    const std::string open = "\"_matchupCompleted\":false";
    // The search goes on from the place just changed. That text now reads true and no longer
    // matches, so the loop moves forward and ends when no open series is left.
    for (size_t at = damaged.find(open); at != std::string::npos; at = damaged.find(open, at)) {
        damaged.replace(at, open.size(), "\"_matchupCompleted\":true");
    }
    return damaged;
}

// A field no record has, holding lists nested `levels` deep, put at the top of the save.
std::string WithNestedField(const std::string& text, int levels) {
    const size_t at = text.find('{');
    return text.substr(0, at + 1) + "\"Extra\":" + std::string(static_cast<size_t>(levels), '[') +
           std::string(static_cast<size_t>(levels), ']') + "," + text.substr(at + 1);
}

// Gives the second team of the save the first team's ID.
std::string TwoTeamsWithOneID(const std::string& text) {
    // The pattern asks for the team's name right after the ID. This picks out the team records and
    // passes over other places where a _teamID is stored.
    const std::regex teamID("\"_teamID\":(\\d+),\"_teamName\"");
    std::smatch first;
    EXPECT_TRUE(std::regex_search(text, first, teamID));
    const size_t secondFrom = static_cast<size_t>(first.position(0) + first.length(0));
    std::smatch second;
    const std::string rest = text.substr(secondFrom);
    EXPECT_TRUE(std::regex_search(rest, second, teamID));
    std::string damaged = text;
    // The second match was found in the remainder of the text, so its position has to be moved by
    // secondFrom. If the remainder starts at 500 and the number stands 40 into it, the number is
    // at 540. Only the digits are replaced, by those of the first team.
    damaged.replace(secondFrom + static_cast<size_t>(second.position(1)),
                    static_cast<size_t>(second.length(1)), first.str(1));
    return damaged;
}

// One damage to a save and what its message must contain. Here the edit works on the text itself,
// so it can also break the JSON, cut it short or put stray bytes into it.
struct Damage {
    const char* name;
    std::function<std::string(const std::string&)> damage;
    // The message must contain all of these parts, in whatever order. Parts that vary from save to
    // save, such as most line numbers, are left out or cut off before the number.
    std::vector<std::string> expected;
};

// GoogleTest finds this function by the type of its argument and uses it to show the parameter.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class LoadFailure : public ::testing::TestWithParam<Damage> {
protected:
    // A game a few weeks in whose user has an offer for two of his players (a shared record)
    // and a hired negotiator, saved; the game then goes on a week past its save.
    void PlayAndSave(SaveRun& run) {
        run.StartNewGame();
        run.play.Advance();
        run.play.Advance();
        const PlayerList& roster = run.UserTeam()->GetPlayersFromTeam();
        // Both players are given the same offer object, not two equal ones. That is what makes it
        // a shared record, reached from two places in the save.
        auto offer = std::make_shared<TradeOffer>(kOfferingTeamID);
        offer->AddTeammate(*roster[0]);
        offer->AddTeammate(*roster[1]);
        roster[0]->AddTradeOffer(offer);
        roster[1]->AddTradeOffer(offer);
        // The cases about Staff.Negotiator need someone in that post to damage. The 1.3 given here
        // lies within the 1 to 2 that the loader accepts, so the undamaged save is not refused for
        // it.
        run.play.Context().Staff().OnStaffMemberHire(StaffMember(1.3f, {BoostType::LowerSalary}),
                                                     StaffSystem::kNegotiator);
        _valid = run.SaveTo(data.File("courtwise_0"));
        // The game must move on after the save. If both stood at the same point, a load that
        // wrongly installed parts of the save could leave the snapshot unchanged and pass
        // unnoticed.
        run.play.Advance();
    }

    // Writes the damaged save into slot 1, loads it, and checks the message.
    void LoadDamaged(SaveRun& run) {
        // The damaged text gets a slot of its own, so the valid save in slot 0 stays as it was
        // written.
        const std::string slot = data.File("courtwise_1");
        testing::WriteFile(slot, GetParam().damage(_valid));
        // The counter is declared before the subscription that refers to it, so it is destroyed
        // after it.
        int loadedEvents = 0;
        const engine::Subscription loaded =
            LocalSaveManager::OnGameLoaded.Subscribe([&](SeasonStage, int) { ++loadedEvents; });
        // The capture has to be in place before the load, since it must see the message that the
        // load writes.
        engine::LogCapture log;
        const LoadResult result = run.Saves().LoadGame(slot);
        EXPECT_EQ(result.status, LoadResult::Status::Failed);
        EXPECT_THAT(result.error, HasSubstr(slot));
        for (const std::string& part : GetParam().expected) {
            EXPECT_THAT(result.error, HasSubstr(part));
        }
        // The log is searched for the very text handed back to the caller, so the two cannot drift
        // apart.
        EXPECT_TRUE(log.Contains(result.error)) << "the failure is logged";
        // Listeners of OnGameLoaded would act on a new game, so a failed load must not raise the
        // event.
        EXPECT_EQ(loadedEvents, 0);
    }

    static constexpr int kOfferingTeamID = 6;
    TemporaryDataDirectory data;
    std::string _valid;
};

// A damaged save fails with a message that names the file and the fault, and the game that was
// running goes on exactly as it was: nothing of the save is installed, not even in part.
TEST_P(LoadFailure, ChangesNothingInTheRunningGame) {
    SaveRun run;
    PlayAndSave(run);
    const std::string before = run.Snapshot();
    // The counts are taken when the object is made, here just before the load, and a second object
    // made afterwards is compared with it. A load that built part of a game and left its
    // subscriptions behind would show up as a difference.
    const ListenerCounts listeners;
    LoadDamaged(run);
    EXPECT_EQ(run.Snapshot(), before);
    EXPECT_EQ(ListenerCounts(), listeners);
    EXPECT_EQ(run.Game().GetTeamID(), testing::kSaveUserTeamID);
}

// The same at start-up: the league stays the start-up league and no game is picked.
TEST_P(LoadFailure, ChangesNothingInTheStartUpLeague) {
    {
        // The first game lives only in this block and is gone before the second is set up. What
        // remains of it is the save on disk and its text in _valid.
        SaveRun first;
        PlayAndSave(first);
    }
    SaveRun run;
    run.ReadStartUpLeague();
    // The list is copied before the load. Its entries are pointers, so the later comparison
    // demands the same team objects and not just equal ones.
    const TeamList teams = run.League().GetTeamsSortedByID();
    const std::string before = run.Snapshot();
    const ListenerCounts listeners;
    LoadDamaged(run);
    EXPECT_EQ(run.League().GetTeamsSortedByID(), teams);
    EXPECT_FALSE(run.Game().GetTeamPickedStatus());
    EXPECT_EQ(run.Snapshot(), before);
    EXPECT_EQ(ListenerCounts(), listeners);
}

// Each entry runs through both tests above. Most edits name a place to start from and a key, and
// the expected paths show that the first such key behind that place is meant: "_age" after "Teams"
// is the first player of the first team, Teams[0]._players[0].
INSTANTIATE_TEST_SUITE_P(
    LoadDamaged, LoadFailure,
    ::testing::Values(
        Damage{"Empty", [](const std::string&) { return std::string(); }, {"the file is empty"}},
        Damage{"Truncated",
               [](const std::string& text) { return text.substr(0, text.size() / 2); },
               {"line ", "ends before the save is complete"}},
        Damage{"Garbage",
               [](const std::string&) { return std::string("\x89PNG\r\n\x1a\n\x00\x01", 10); },
               {"line 1, column 1", "is not valid JSON"}},
        Damage{"WrongType",
               [](const std::string& text) {
                   return ReplaceValueAfter(text, "\"Teams\"", "\"_age\":", "\"old\"");
               },
               {"line ", "Teams[0]._players[0]._age: expected a whole number, found text"}},
        Damage{"WrongTypeInAStatistic",
               [](const std::string& text) {
                   return ReplaceValueAfter(text, "\"_stats\"", "\"minutes\":", "true");
               },
               {"._seasonStats[0]._matchStats[0]._stats.minutes: expected a whole number, "
                "found true"}},
        Damage{"UnknownTeamInAMatch",
               [](const std::string& text) {
                   return ReplaceValueAfter(text, "\"Matches\"", "\"_homeTeamID\":", "99");
               },
               {", line ", ": Matches[0]._homeTeamID: no team of the league has the ID 99"}},
        Damage{
            "UnknownTeamInASeries",
            [](const std::string& text) {
                return ReplaceValueAfter(text, "\"PlayoffMatchups\"", "\"_homeTeamID\":", "99");
            },
            {", line ", ": PlayoffMatchups[0]._homeTeamID: no team of the league has the ID 99"}},
        Damage{"UnknownUserTeam",
               [](const std::string& text) {
                   return ReplaceValueAfter(text, "{", "\"TeamID\":", "77");
               },
               {", line 2: TeamID: no team of the league has the ID 77"}},
        Damage{"TwoTeamsWithOneID",
               TwoTeamsWithOneID,
               {", line ", ": Teams[1]._teamID: two teams have the ID"}},
        Damage{"DanglingReference",
               [](const std::string& text) {
                   // References may only point back to a record already read, so an ID that no
                   // earlier object carries has to be refused.
                   return ReplaceValueAfter(text, "{\"$ref\"", ":", "99999");
               },
               {"line ", "$ref: refers to $id 99999, which no object before it carries"}},
        Damage{"ImpossiblePlayoffRound",
               [](const std::string& text) {
                   return ReplaceValueAfter(text, "\n\"PlayoffRound\"", ":", "7");
               },
               {": PlayoffRound: the playoffs have no round 7"}},
        Damage{"StaffNoPostCanHold",
               [](const std::string& text) {
                   // The 3 replaces the 1.3 of the negotiator hired in PlayAndSave and lies above
                   // the upper bound of 2.
                   return ReplaceValueAfter(text, "\"Negotiator\"",
                                            "\"_increasePercentage\":", "3");
               },
               {", line ", ": Staff.Negotiator: increase percentage 3 is not between 1 and 2"}},
        Damage{"UnknownBoostType",
               [](const std::string& text) {
                   return ReplaceValueAfter(text, "\"Negotiator\"", "\"_boostType\":", "9");
               },
               {"Staff.Negotiator._boostType: 9 is not a valid boost type"}},
        // Numbers the game counts on with: each would overflow a season or two later.
        Damage{"ContractYearsAtTheLowestInteger",
               [](const std::string& text) {
                   return ReplaceValueAfter(text, "\"Teams\"",
                                            "\"_yearsOnContract\":", "-2147483648");
               },
               {", line ",
                "Teams[0]._players[0]._contract._yearsOnContract: -2147483648 is "
                "outside the range -100 to 100"}},
        Damage{"SalaryAtTheHighestInteger",
               [](const std::string& text) {
                   return ReplaceValueAfter(text, "\"Teams\"", "\"_yearlySalary\":", "2147483647");
               },
               {"._contract._yearlySalary: 2147483647 is outside the range"}},
        Damage{"SkillAtTheHighestInteger",
               [](const std::string& text) {
                   return ReplaceValueAfter(text, "\"Teams\"", "\"_skillRating\":", "2147483647");
               },
               {"Teams[0]._players[0]._skills[0]._skillRating: 2147483647 is outside"}},
        Damage{"AgeBelowZero",
               [](const std::string& text) {
                   return ReplaceValueAfter(text, "\"Teams\"", "\"_age\":", "-3");
               },
               {"Teams[0]._players[0]._age: -3 is outside the range 0 to 150"}},
        Damage{"SeasonAtTheHighestInteger",
               [](const std::string& text) {
                   return ReplaceValueAfter(text, "{", "\"CurrentSeason\":", "2147483647");
               },
               {", line 5, ", "CurrentSeason: 2147483647 is outside the range"}},
        Damage{"WeekAtTheHighestInteger",
               [](const std::string& text) {
                   return ReplaceValueAfter(text, "{", "\"CurrentWeek\":", "2147483647");
               },
               {", line 4, ", "CurrentWeek: 2147483647 is outside the range"}},
        Damage{"DraftRoundAtTheLowestInteger",
               [](const std::string& text) {
                   return ReplaceValueAfter(text, "\"_draftPicks\"", "\"_round\":", "-2147483648");
               },
               {"._draftPicks[0]._round: -2147483648 is outside the range"}},
        Damage{"StatisticAtTheHighestInteger",
               [](const std::string& text) {
                   return ReplaceValueAfter(text, "\"_stats\"", "\"assists\":", "2147483647");
               },
               {"._stats.assists: 2147483647 is outside the range"}},
        // Found by fuzzing: the simulator then wrote into freed records.
        Damage{"ATeamPlaysItself",
               [](const std::string& text) {
                   const std::regex home("\"_homeTeamID\":(\\d+)");
                   std::smatch found;
                   const size_t from = text.find("\"Matches\"");
                   const std::string rest = text.substr(from);
                   EXPECT_TRUE(std::regex_search(rest, found, home));
                   // The home team's ID was read from the first match, and the search for the away
                   // team starts from the same place, so both sides of Matches[0] end up with one
                   // ID. It is the ID of a real team, so the check for unknown teams cannot be
                   // what refuses it.
                   return ReplaceValueAfter(text, "\"Matches\"", "\"_awayTeamID\":", found.str(1));
               },
               {", line ", ": Matches[0]._awayTeamID: team ", "cannot play itself"}},
        Damage{"UnknownRules",
               [](const std::string& text) {
                   std::string damaged = text;
                   // The last closing brace ends the save itself, so the field is added at the top
                   // level. It follows other fields and therefore brings its own comma.
                   damaged.insert(damaged.rfind('}'), ",\n\"Rules\":\"Fancy\"");
                   return damaged;
               },
               {", line ", ": Rules: \"Fancy\" is no rule set of the game"}},
        Damage{"RulesInLowerCase",
               [](const std::string& text) {
                   // The added value differs from a rule set's name only in its case, as the
                   // entry's name says, and it must be refused rather than accepted as near
                   // enough.
                   std::string damaged = text;
                   damaged.insert(damaged.rfind('}'), ",\n\"Rules\":\"realistic\"");
                   return damaged;
               },
               {", line ", ": Rules: \"realistic\" is no rule set of the game"}},
        Damage{"PlayoffsWithTheFinalDecided",
               PlayoffsWithTheFinalDecided,
               {", line 3: SeasonStage: the stage is the playoffs, but the final is decided"}},
        Damage{"NestedTooDeep",
               [](const std::string& text) { return WithNestedField(text, 100); },
               {"line 1, ", "the save nests deeper than 64 levels"}},
        // The parser would take a NUL for the end of the text and accept the save before it.
        Damage{"NulByteAfterTheSave",
               [](const std::string& text) { return text + std::string(1, '\0') + "}}"; },
               {"the file holds a NUL byte"}},
        Damage{"NulByteInside",
               [](const std::string& text) {
                   std::string damaged = text;
                   damaged[damaged.find("\"Teams\"")] = '\0';
                   return damaged;
               },
               {", line 7, column 1: the file holds a NUL byte"}},
        Damage{"TextTooLong",
               [](const std::string& text) {
                   // The replacement carries its own quotes, so the value stays a valid JSON text
                   // and its length is the only fault.
                   return ReplaceValueAfter(
                       text, "\"Teams\"", "\"_teamName\":", "\"" + std::string(100000, 'x') + "\"");
               },
               {"Teams[0]._teamName: a text of 100000 bytes, longer than the 65536"}}),
    [](const ::testing::TestParamInfo<Damage>& info) { return info.param.name; });

// The save reader counts levels itself: a save nested exactly to the limit loads, one level
// more is refused.
TEST(SaveDepthTest, ASaveAtTheDepthLimitLoadsAndOneLevelMoreIsRefused) {
    TemporaryDataDirectory data;
    std::string valid;
    {
        // This game only supplies the valid text; the block ends it before the loads begin.
        SaveRun first;
        first.StartNewGame();
        valid = first.SaveTo(data.File("courtwise_0"));
    }
    // With the limit of 64, the first pass nests 63 lists inside the save's own object and must
    // load, and the second nests 64 and must be refused. The first pass also shows that a field no
    // record has is not a reason to refuse a save.
    for (const auto& [levels, loads] : {std::pair{static_cast<int>(save::kMostSaveDepth), true},
                                        std::pair{static_cast<int>(save::kMostSaveDepth) + 1, false}}) {
        SCOPED_TRACE(levels);
        // The save itself is the first level.
        testing::WriteFile(data.File("courtwise_1"), WithNestedField(valid, levels - 1));
        // Each pass gets a new game, so the save loaded in the first cannot influence the second.
        SaveRun run;
        run.ReadStartUpLeague();
        const LoadResult loaded = run.Saves().LoadGame(data.File("courtwise_1"));
        EXPECT_EQ(loaded.Loaded(), loads) << loaded.error;
        if (!loads) {
            EXPECT_THAT(loaded.error, HasSubstr("the save nests deeper than 64 levels"));
        }
    }
}

// The save of a game in the playoffs with the given series of the bracket marked decided.
std::string WithSeriesDecided(const std::string& text, size_t first, size_t count) {
    // The series stand one after the other in the bracket, and first and count choose a run of
    // them by position. With first 8 and count 3, slots 0 to 7 are passed over and slots 8, 9 and
    // 10 are marked decided.
    const std::string open = "\"_matchupCompleted\":false";
    const std::string decided = "\"_matchupCompleted\":true";
    std::string changed = text;
    size_t at = changed.find("\n\"PlayoffMatchups\"");
    EXPECT_NE(at, std::string::npos);
    for (size_t slot = 0; slot < first + count; ++slot) {
        // Searching from one past the last hit finds the next series whether its value is true or
        // false, so series decided in earlier rounds still count as slots.
        at = changed.find("\"_matchupCompleted\":", at + 1);
        EXPECT_NE(at, std::string::npos) << "slot " << slot;
        // EXPECT_NE reports a failure but goes on, and compare would throw on a position past the
        // end, so the loop has to be left here.
        if (at == std::string::npos) {
            break;
        }
        if (slot >= first) {
            // A series of the chosen round must still be open, or the text is not from the start
            // of that round and the replacement would overwrite the wrong characters.
            EXPECT_EQ(changed.compare(at, open.size(), open), 0) << "slot " << slot;
            changed.replace(at, open.size(), decided);
        }
    }
    return changed;
}

// A round moves on the moment its last series is decided. A save made at the start of each
// round, with every series of that round but the last marked decided, is one the game could
// make, and it loads; with the last one decided as well the round could never go on, and the
// save is refused, whichever round it is.
TEST(PlayoffStageOnLoadTest, ARoundWithOnlyItsLastSeriesOpenLoadsAndADecidedOneIsRefused) {
    TemporaryDataDirectory data;
    std::vector<std::string> roundStarts;
    {
        SaveRun run;
        run.StartNewGame();
        run.AdvanceToStage(SeasonStage::Playoffs);
        for (int round = 0; round < PlayoffSystem::kRoundCount; ++round) {
            // Leaving the playoffs also ends the wait, so a round that is never seen cannot keep
            // the loop running. The assertion after it tells the two endings apart.
            run.AdvanceUntil([&] {
                return run.Game().GetSeasonStage() != SeasonStage::Playoffs ||
                       run.Playoffs().GetPlayoffRound() == round;
            });
            ASSERT_EQ(run.Game().GetSeasonStage(), SeasonStage::Playoffs);
            // The snapshot is kept as text and written out below as a save file, so one played
            // season serves all the rounds.
            roundStarts.push_back(run.Snapshot());
        }
    }
    const std::string slot = data.File("courtwise_1");
    // The position of the current round's first series in the bracket, which is the number of
    // series in all rounds before it.
    size_t first = 0;
    for (int round = 0; round < PlayoffSystem::kRoundCount; ++round) {
        SCOPED_TRACE(::testing::Message() << "round " << round);
        const auto slots = static_cast<size_t>(PlayoffSystem::kSlotsPerRound[static_cast<size_t>(round)]);
        // The last round has a message of its own about the final, while the earlier ones are
        // named by their number, counted from 0.
        const std::string refusal =
            round + 1 == PlayoffSystem::kRoundCount
                ? std::string("SeasonStage: the stage is the playoffs, but the final is decided")
                : "SeasonStage: the stage is the playoffs, but every series of round " +
                      std::to_string(round) + " is decided";
        // The two passes differ by one decided series. In a round with a single series the first
        // pass marks none, and the save is loaded as it was taken.
        for (const auto& [decided, loads] : {std::pair{slots - 1, true}, std::pair{slots, false}}) {
            SCOPED_TRACE(::testing::Message() << decided << " of " << slots << " decided");
            testing::WriteFile(slot, WithSeriesDecided(roundStarts[static_cast<size_t>(round)],
                                                       first, decided));
            SaveRun run;
            run.ReadStartUpLeague();
            const LoadResult loaded = run.Saves().LoadGame(slot);
            EXPECT_EQ(loaded.Loaded(), loads) << loaded.error;
            if (loads) {
                // A load that succeeds must also stand in the same round as the save, not one that
                // has already moved on.
                EXPECT_EQ(run.Game().GetSeasonStage(), SeasonStage::Playoffs);
                EXPECT_EQ(run.Playoffs().GetPlayoffRound(), round);
            } else {
                EXPECT_THAT(loaded.error, HasSubstr(refusal));
            }
        }
        // This has to come after both passes, since they mark series from the same starting
        // position.
        first += slots;
    }
}

}  // namespace
}  // namespace cw
