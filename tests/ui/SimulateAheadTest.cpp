#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/GameManager.h"
#include "engine/Random.h"
#include "model/Player.h"
#include "model/Team.h"
#include "persistence/LocalSaveData.h"
#include "persistence/LocalSaveManager.h"
#include "persistence/SaveTestSupport.h"
#include "season/Match.h"
#include "support/GameSceneFixture.h"
#include "ui/Notification.h"
#include "ui/PlannedMinutes.h"
#include "ui/PlayTabModel.h"
#include "ui/PrematchModel.h"
#include "ui/SimulateAhead.h"
#include "ui/TransitionAnimation.h"

namespace cw::testing {
namespace {

constexpr int kTeams = 20;
constexpr int kBestOf = 3;
constexpr uint64_t kSeed = 11;
// Enough frames for a whole regular season or playoffs of the small league.
constexpr int kFramesPerRun = 200000;

// A headless game with its play tab, seeded so that two games play the same matches.
struct SeededGame {
    explicit SeededGame(int gamesPerTeam, std::shared_ptr<MatchSimulator> simulator = nullptr)
        : play((engine::Random::Seed(kSeed), PlayConfig(gamesPerTeam, kBestOf, simulator))) {
        play.ReadLeague(kTeams);
        play.StartGame(0);
        tab.Refresh();
    }

    SimulateAhead& Ahead() { return play.Scene().Context().Ahead(); }

    // The whole league as a save writes it.
    std::string SaveText() {
        std::string error;
        std::optional<LocalSaveData> data =
            play.Scene().Context().LocalSaves().CaptureSaveData(error);
        EXPECT_TRUE(data.has_value()) << error;
        return data ? WriteLocalSave(*data).text : std::string();
    }

    // Presses "Simulate to ..." until the stage has changed, as a user pressing it again after
    // every stop at a reminder; returns the weeks played.
    int SimulateAheadUntil(SeasonStage leave) {
        int weeks = 0;
        for (int presses = 0; presses < 20 && play.Game().GetSeasonStage() == leave; ++presses) {
            tab.Refresh();
            EXPECT_TRUE(tab.CanSimulateAhead());
            tab.PressSimulateAhead();
            EXPECT_TRUE(Ahead().IsRunning());
            EXPECT_TRUE(play.Scene().StepUntilIdle(kFramesPerRun));
            EXPECT_FALSE(Ahead().IsRunning());
            weeks += Ahead().WeeksPlayed();
        }
        return weeks;
    }

    PlayScene play;
    PlayTabModel tab{play.Scene().Context()};
};

TEST(SimulateAheadTest, ToThePlayoffsLeavesTheLeagueAsTheWeekControlPressedAsOften) {
    constexpr int kGamesPerTeam = 12;
    std::string pressedText;
    int pressedWeeks = 0;
    {
        SeededGame game(kGamesPerTeam);
        while (game.play.Game().GetSeasonStage() == SeasonStage::RegularSeason &&
               pressedWeeks < 100) {
            game.tab.Refresh();
            game.tab.PressAdvance();
            game.play.WaitUntilIdle();
            ++pressedWeeks;
        }
        ASSERT_EQ(game.play.Game().GetSeasonStage(), SeasonStage::Playoffs);
        pressedText = game.SaveText();
    }
    SeededGame game(kGamesPerTeam);
    EXPECT_EQ(game.SimulateAheadUntil(SeasonStage::RegularSeason), pressedWeeks);
    ASSERT_EQ(game.play.Game().GetSeasonStage(), SeasonStage::Playoffs);
    EXPECT_EQ(game.Ahead().LastStop(), SimulateAhead::StopReason::Reached);
    const std::string aheadText = game.SaveText();
    EXPECT_FALSE(aheadText.empty());
    EXPECT_TRUE(aheadText == pressedText) << "the run left another league than the presses";
}

TEST(SimulateAheadTest, TheRunOffersItsTargetByStageAndEndsThePlayoffs) {
    SeededGame game(4, std::make_shared<ScriptedSimulator>());
    EXPECT_EQ(game.Ahead().Offered(), SimulateAhead::Target::Playoffs);
    EXPECT_EQ(game.tab.SimulateAheadText(), "Simulate to the playoffs");
    game.SimulateAheadUntil(SeasonStage::RegularSeason);
    game.tab.Refresh();
    EXPECT_EQ(game.Ahead().Offered(), SimulateAhead::Target::EndOfPlayoffs);
    EXPECT_EQ(game.tab.SimulateAheadText(), "Simulate to the end of the playoffs");
    game.SimulateAheadUntil(SeasonStage::Playoffs);
    EXPECT_EQ(game.play.Game().GetSeasonStage(), SeasonStage::OffSeason);
    game.tab.Refresh();
    EXPECT_FALSE(game.tab.SimulateAheadShown());
    EXPECT_FALSE(game.Ahead().StartRun());
}

// The schedule has weeks in which a team rests: the card names the weeks and the user's games
// apart, so that "Week 2 of 88" is never read as the count of an 82-game season.
TEST(SimulateAheadTest, TheCardCountsTheWeeksAndTheUsersGames) {
    SeededGame game(12, std::make_shared<ScriptedSimulator>());
    const int user = game.play.Game().GetTeamID();
    int weeks = 0;
    int games = 0;
    for (const MatchPtr& match : game.play.League().GetMatches()) {
        weeks = std::max(weeks, match->GetWeek());
        games += match->IsMyTeamMatch(user) ? 1 : 0;
    }
    ASSERT_EQ(games, 12);
    ASSERT_TRUE(game.Ahead().StartRun());
    EXPECT_EQ(game.Ahead().ProgressText(), fmt::format("Week 0 of {0} · Game 0 of 12", weeks));
    game.play.Scene().StepUntil([&] { return game.Ahead().WeeksPlayed() >= 3; }, kFramesPerRun);
    int played = 0;
    for (const MatchPtr& match : game.play.League().GetMatches()) {
        played += match->IsMyTeamMatch(user) && match->GetWeek() <= 3 ? 1 : 0;
    }
    EXPECT_EQ(game.Ahead().ProgressText(),
              fmt::format("Week 3 of {0} · Game {1} of 12", weeks, played));
    game.Ahead().PressStop();
    ASSERT_TRUE(game.play.Scene().StepUntilIdle(kFramesPerRun));
}

// The doors close once and open once around the whole run, and a run cannot start twice.
TEST(SimulateAheadTest, OneCoverAroundTheWholeRun) {
    SeededGame game(8, std::make_shared<ScriptedSimulator>());
    TransitionAnimation& doors = game.play.Scene().Context().Transition();
    ASSERT_TRUE(game.Ahead().StartRun());
    EXPECT_FALSE(game.Ahead().StartRun());
    int closings = 0;
    bool covered = false;
    for (int frame = 0; frame < kFramesPerRun && game.Ahead().IsRunning(); ++frame) {
        game.play.Scene().Scene().Tick(1.0f / 60.0f);
        if (doors.IsBlockerEnabled() && !covered) {
            ++closings;
        }
        covered = doors.IsBlockerEnabled();
    }
    EXPECT_FALSE(game.Ahead().IsRunning());
    EXPECT_GT(game.Ahead().WeeksPlayed(), 1);
    EXPECT_EQ(closings, 1);
    EXPECT_FALSE(doors.IsBlockerEnabled());
    EXPECT_FALSE(doors.IsHeld());
}

TEST(SimulateAheadTest, StopsAfterTheWeekWhenAskedAndOtherwiseRunsToItsEndWithOneReminder) {
    SeededGame game(30, std::make_shared<ScriptedSimulator>());
    Notification& notifications = game.play.Scene().Context().Notifications();
    ASSERT_TRUE(game.Ahead().StartRun());
    game.play.Scene().StepUntil([&] { return game.Ahead().WeeksPlayed() >= 2; }, kFramesPerRun);
    game.Ahead().PressStop();
    EXPECT_TRUE(game.Ahead().IsStopAsked());
    ASSERT_TRUE(game.play.Scene().StepUntilIdle(kFramesPerRun));
    EXPECT_EQ(game.Ahead().LastStop(), SimulateAhead::StopReason::Asked);
    const int stoppedAt = game.play.Game().GetCurrentWeek();
    EXPECT_GE(stoppedAt, 2);
    EXPECT_LT(stoppedAt, 10);

    // Saved now: the next run passes the weeks that remind (free gems at week 10, saving every
    // 25 weeks) without stopping, and reminds once at its end, because it made progress.
    TemporaryDataDirectory data;
    ASSERT_TRUE(game.play.Scene().Context().LocalSaves().SetFilePath(data.File("courtwise_0")));
    ASSERT_TRUE(game.play.Scene().Context().LocalSaves().SaveGame().Ok());
    EXPECT_FALSE(game.play.Scene().Context().LocalSaves().HasUnsavedProgress());
    const uint64_t before = notifications.RemindersShown();
    game.tab.Refresh();
    game.tab.PressSimulateAhead();
    ASSERT_TRUE(game.play.Scene().StepUntilIdle(kFramesPerRun));
    EXPECT_EQ(game.Ahead().LastStop(), SimulateAhead::StopReason::Reached);
    EXPECT_EQ(game.play.Game().GetSeasonStage(), SeasonStage::Playoffs);
    EXPECT_GT(game.Ahead().WeeksPlayed(), 25);
    EXPECT_EQ(notifications.RemindersShown(), before + 1);
    EXPECT_EQ(notifications.GetText(), GameManager::kSaveReminderText);
    EXPECT_FALSE(notifications.AreRemindersHeld());

    // The next run goes on to its own end as well.
    game.tab.Refresh();
    game.tab.PressSimulateAhead();
    ASSERT_TRUE(game.play.Scene().StepUntilIdle(kFramesPerRun));
    EXPECT_EQ(game.Ahead().LastStop(), SimulateAhead::StopReason::Reached);
    EXPECT_EQ(game.play.Game().GetSeasonStage(), SeasonStage::OffSeason);
    EXPECT_EQ(notifications.RemindersShown(), before + 2);

    // Outside a run the weeks remind as before.
    notifications.ShowNotification("Reminder", NotificationType::Reminder, 1.0f);
    EXPECT_EQ(notifications.RemindersShown(), before + 3);
}

// An untouched new game plans no minutes: the play tab and the match preparation warn, and
// their control fills the plan as the rotation screen's auto-assignment does.
TEST(SimulateAheadTest, PlannedMinutesWarnUntilTheRotationIsFull) {
    SeededGame game(4, std::make_shared<ScriptedSimulator>());
    const TeamPtr team = game.play.Scene().Context().UserTeam();
    ASSERT_NE(team, nullptr);
    PrematchModel prematch(game.play.Scene().Context());
    prematch.Refresh();
    struct Case {
        const char* name;
        bool shown;
        std::string text;
    };
    const auto check = [&](const Case& expected) {
        SCOPED_TRACE(expected.name);
        game.tab.Refresh();
        prematch.Refresh();
        EXPECT_EQ(game.tab.MinutesWarningShown(), expected.shown);
        EXPECT_EQ(prematch.MinutesWarningShown(), expected.shown);
        EXPECT_EQ(game.tab.MinutesWarningText(), expected.text);
        EXPECT_EQ(prematch.MinutesWarningText(), expected.text);
    };
    check({"new game", true,
           "Planned minutes: 0 of 240. Each position shares 48 minutes; players without minutes "
           "stay on the bench."});
    game.tab.PressAutoAssignMinutes();
    EXPECT_EQ(PlannedMinutes::Of(*team).planned, 240);
    check({"assigned", false, ""});
    // 240 in all, but one position over its share and another short, is no full plan.
    PlayerPtr pointGuard;
    PlayerPtr center;
    for (const PlayerPtr& player : team->GetPlayersFromTeam()) {
        if (!pointGuard && player->GetPosition() == "Point Guard") {
            pointGuard = player;
        }
        if (!center && player->GetPosition() == "Center") {
            center = player;
        }
    }
    ASSERT_TRUE(pointGuard && center);
    pointGuard->SetMinutes(pointGuard->GetMinutes() + 6);
    center->SetMinutes(center->GetMinutes() - 6);
    check({"moved between positions", true,
           "Planned minutes: 240 of 240. Each position shares 48 minutes; players without "
           "minutes stay on the bench."});
    prematch.PressAutoAssignMinutes();
    check({"assigned from the preparation", false, ""});
}

}  // namespace
}  // namespace cw::testing
