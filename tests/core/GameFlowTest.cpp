/*
 * Plays a small league through a new game, weekly advances, the change of stages and the next
 * season, and checks what the game state announces and shows on the way. SmallLeagueGame builds
 * the scene with a scripted match simulator, ReadLeague fills it with teams, and only then is a
 * team chosen and the game started. Recorders and log captures note just what happens while they
 * exist, so they are created right before the calls they watch. The reminder tests install their
 * own records and schedule to keep the user's seed fixed over thirty weeks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/GameManager.h"
#include "engine/Log.h"
#include "model/Team.h"
#include "season/LeagueSystem.h"
#include "season/Match.h"
#include "support/GameSceneFixture.h"
#include "ui/Navigation.h"
#include "ui/Notification.h"

namespace cw {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::PlayScene;
using testing::ScriptedSimulator;

// Compared with the whole banner text, so a change to the wording in the game has to be repeated
// here.
constexpr const char* kFreeGemsReminder =
    "Reminder: you can get free gems by reviewing the game and watching an ad. Go to the store "
    "to get your free gems!";
constexpr const char* kSaveReminder =
    "Reminder: Save your game to not lose any progress when closing the game. Go to the play tab "
    "to save your game.";

using StageWeek = std::pair<SeasonStage, int>;

// Records every raise of one of the game state's (stage, week) events.
class StageWeekRecorder {
public:
    // The handler keeps a pointer to this recorder, so the object has to stay where it was built
    // for as long as it is subscribed.
    explicit StageWeekRecorder(engine::Event<SeasonStage, int>& event)
        : _subscription(event.Subscribe(
              [this](SeasonStage stage, int week) { raised.emplace_back(stage, week); })) {}

    std::vector<StageWeek> raised;

private:
    // Declared after the vector on purpose of order: members are built from top to bottom and
    // destroyed in reverse, so the vector exists for the whole life of this handle.
    engine::Subscription _subscription;
};

// The scene is built directly in the caller's variable, because returning a fresh object involves
// no copy or move. Each call also creates its own simulator, so no scripted state passes between
// tests.
PlayScene SmallLeagueGame(int gamesPerTeam = 4) {
    return PlayScene(testing::PlayConfig(gamesPerTeam, 7, std::make_shared<ScriptedSimulator>()));
}

TEST(GameFlowStart, StartGamePicksTheTeamAndOpensTheMainMenuBehindTheDoors) {
    PlayScene play = SmallLeagueGame();
    play.ReadLeague(18);
    StageWeekRecorder started(GameManager::OnGameStarted);
    play.Game().SetSelectedTeamID(4);
    // The season is scheduled before the game starts. Choosing a team and building the schedule do
    // not yet count as having picked one; that status changes in StartGame.
    play.League().StartNewSeason();
    EXPECT_FALSE(play.Game().GetTeamPickedStatus());

    play.Game().StartGame();

    // The listeners ran at once, before the transition's midpoint.
    EXPECT_THAT(started.raised, ElementsAre(StageWeek{SeasonStage::RegularSeason, 0}));
    EXPECT_TRUE(play.Game().GetTeamPickedStatus());
    ASSERT_EQ(play.Analytics().Events().size(), 1u);
    EXPECT_EQ(play.Analytics().Events()[0].Name, "team_picked");
    EXPECT_THAT(play.Analytics().Events()[0].Parameters,
                ElementsAre(AnalyticsParameter{"team", std::string("Team 4")}));
    Navigation& navigator = play.Scene().Navigator();
    // StartGame has only begun the transition here. The main menu comes to the top once
    // WaitUntilIdle has let it run to its end.
    EXPECT_NE(navigator.GetTopCanvas(), navigator.GetCanvas(CanvasKey::MainMenu));

    play.WaitUntilIdle();
    EXPECT_EQ(navigator.GetTopCanvas(), navigator.GetCanvas(CanvasKey::MainMenu));
    // The league points at the user's first match when he plays in week 1.
    if (play.League().HasNextGame(0)) {
        const MatchPtr next = play.League().GetNextMatchData();
        EXPECT_EQ(next->GetWeek(), 1);
        EXPECT_TRUE(next->IsMyTeamMatch(4));
    }
}

TEST(GameFlowAdvance, TheFirstAdvanceOfANewGameIsRegularSeasonWeekOne) {
    PlayScene play = SmallLeagueGame();
    play.ReadLeague(18);
    play.StartGame(0);
    // Created after the start, when the week is 0. The first raise already carries week 1, so
    // listeners see the new week and not the one just left.
    StageWeekRecorder advances(GameManager::OnAdvance);

    play.Advance();
    play.Advance();

    EXPECT_THAT(advances.raised, ElementsAre(StageWeek{SeasonStage::RegularSeason, 1},
                                             StageWeek{SeasonStage::RegularSeason, 2}));
    EXPECT_EQ(play.Game().GetCurrentWeek(), 2);
}

TEST(GameFlowStages, TheSeasonRunsThroughItsStagesAndEveryWeekCounts) {
    PlayScene play = SmallLeagueGame(2);
    play.ReadLeague(18);
    play.StartGame(0);
    StageWeekRecorder postSeason(GameManager::OnPostSeasonStarted);
    engine::LogCapture log;

    int advances = 0;
    // The limit of 100 keeps a stage that does not end from hanging the test; the stage check
    // after the loop then fails instead.
    while (play.Game().GetSeasonStage() == SeasonStage::RegularSeason && advances < 100) {
        play.Advance();
        ++advances;
    }
    // The advance that ends the regular season leaves week 0 of the playoffs and opens the
    // bracket over the main menu.
    EXPECT_EQ(play.Game().GetSeasonStage(), SeasonStage::Playoffs);
    EXPECT_EQ(play.Game().GetCurrentWeek(), 0);
    EXPECT_TRUE(log.Contains("Season stage changed to Playoffs"));
    Navigation& navigator = play.Scene().Navigator();
    EXPECT_TRUE(navigator.GetCanvas(CanvasKey::Playoffs)->IsEnabled());

    advances = 0;
    while (play.Game().GetSeasonStage() == SeasonStage::Playoffs && advances < 100) {
        play.Advance();
        ++advances;
    }
    EXPECT_EQ(play.Game().GetSeasonStage(), SeasonStage::OffSeason);
    EXPECT_EQ(play.Game().GetCurrentWeek(), 0);
    EXPECT_TRUE(log.Contains("Season stage changed to OffSeason"));
    // The recorder has listened since the regular season, so this also shows that the event is
    // raised once and not at the start of the playoffs.
    EXPECT_THAT(postSeason.raised, ElementsAre(StageWeek{SeasonStage::OffSeason, 0}));
    // Reaching the off-season does not move the season number; that happens in StartNewSeason.
    EXPECT_EQ(play.Game().GetCurrentSeason(), 0);
}

TEST(GameFlowNewSeason, StartNewSeasonFromSeasonZeroStartsSeasonOne) {
    PlayScene play = SmallLeagueGame();
    play.ReadLeague(18);
    play.StartGame(0);
    // Sets a value other than zero, so that the check for 0 after the new season proves a reset.
    play.Game().SetSalaryCapIncrease(0.2f, false);
    // A copy, so it still holds the first schedule after the league has built another.
    const MatchList firstSchedule = play.League().GetMatches();
    int newSeasons = 0;
    const engine::Subscription counter =
        GameManager::OnNewSeasonStarted.Subscribe([&newSeasons] { ++newSeasons; });
    // Drops the event recorded when the team was picked, so the new season's event is the first
    // and only one in the list.
    play.Analytics().Clear();

    play.Game().StartNewSeason();

    EXPECT_EQ(play.Game().GetCurrentSeason(), 1);
    EXPECT_EQ(play.Game().GetSeasonStage(), SeasonStage::RegularSeason);
    EXPECT_EQ(play.Game().GetCurrentWeek(), 0);
    EXPECT_EQ(newSeasons, 1);
    ASSERT_EQ(play.Analytics().Events().size(), 1u);
    EXPECT_EQ(play.Analytics().Events()[0].Name, "new_season_started");
    EXPECT_THAT(play.Analytics().Events()[0].Parameters,
                ElementsAre(AnalyticsParameter{"season", 1}));
    EXPECT_FLOAT_EQ(play.Game().GetSalaryCapIncrease(), 0.0f);
    EXPECT_EQ(play.Game().GetGems(), 50);
    EXPECT_NE(play.League().GetMatches(), firstSchedule) << "the league built a new schedule";

    play.WaitUntilIdle();
    Navigation& navigator = play.Scene().Navigator();
    EXPECT_EQ(navigator.GetTopCanvas(), navigator.GetCanvas(CanvasKey::MainMenu));
}

TEST(GameFlowMatchIDs, AFreshGameStateHandsOutZeroOneTwo) {
    PlayScene play = SmallLeagueGame();
    // Each call uses up an ID, so these lines depend on their order and on nothing before them
    // having asked for one.
    EXPECT_EQ(play.Game().GetNextMatchID(), 0);
    EXPECT_EQ(play.Game().GetNextMatchID(), 1);
    EXPECT_EQ(play.Game().GetNextMatchID(), 2);
}

TEST(GameFlowMatchIDs, EveryMatchOfASeasonGetsItsOwnID) {
    PlayScene play = SmallLeagueGame();
    play.ReadLeague(18);
    play.League().StartNewSeason();
    std::vector<int> ids;
    for (const MatchPtr& match : play.League().GetMatches()) {
        ids.push_back(match->GetMatchID());
    }
    // Sorting puts equal IDs side by side, so adjacent_find reaches the end only if there are no
    // duplicates.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    // Peeking reads the next ID without using it. IDs start at 0, so after n matches it is n if
    // the schedule took exactly one for each.
    EXPECT_EQ(play.Game().PeekNextMatchID(), static_cast<int>(ids.size()));
}

// --- Reminders -------------------------------------------------------------------------------

// Eighteen teams whose records rank them in ID order (team i has 20 - i wins and i losses), and
// a schedule of 30 weeks in which only the last two teams play each other. Those 30 matches are
// played on the first advance (the user has no match) and leave the top ten places unchanged.
class Reminders : public ::testing::TestWithParam<std::pair<int, bool>> {
protected:
    Reminders() : play(testing::PlayConfig(4, 7, std::make_shared<ScriptedSimulator>())) {
        const TeamList teams = play.ReadLeague(18);
        for (int id = 0; id < 18; ++id) {
            // Every team ends up with 20 results: team 0 stands at 20 wins and no losses, team 5
            // at 15 and 5, team 17 at 3 and 17.
            for (int w = 0; w < 20 - id; ++w) {
                teams[static_cast<size_t>(id)]->GetCurrentSeasonStats().AddResult(100, 90);
            }
            for (int l = 0; l < id; ++l) {
                teams[static_cast<size_t>(id)]->GetCurrentSeasonStats().AddResult(90, 100);
            }
        }
        MatchList matches;
        for (int week = 1; week <= 30; ++week) {
            matches.push_back(week % 2 == 0 ? std::make_shared<Match>(week, week, 16, 17)
                                            : std::make_shared<Match>(week, week, 17, 16));
        }
        // The order matters: the records are already in place, SetTeams installs the teams with
        // the prepared schedule, and sorting then derives the seeds from those records.
        play.League().SetTeams(teams, 0, std::move(matches));
        play.League().SortStandings();
    }

    // The reminder shown by one advance, or "" when it showed none. A blank banner before the
    // advance tells a new reminder from the one still on the banner.
    std::string AdvanceAndReadReminder() {
        Notification& banner = play.Scene().Notifications();
        banner.ShowNotification("", NotificationType::Success, 0.0f);
        play.Advance();
        // The blank banner has the type Success, so a Reminder found here must come from this
        // advance.
        return banner.GetType() == NotificationType::Reminder ? banner.GetText() : "";
    }

    PlayScene play;
};

TEST_P(Reminders, FreeGemsAtWeekTenForTheTopNineAndSavingEveryTwentyFiveWeeks) {
    const auto [userTeamID, topNine] = GetParam();
    play.Game().SetSelectedTeamID(userTeamID);
    play.Game().StartGame();
    play.WaitUntilIdle();
    // Seeds count from 1 while IDs count from 0, so team 8 is seed 9. The test stops if this
    // fails, since the week 10 expectation rests on it.
    ASSERT_EQ(play.League().GetTeam(userTeamID)->GetSeed(), userTeamID + 1);

    for (int week = 1; week <= 30; ++week) {
        const std::string reminder = AdvanceAndReadReminder();
        if (week == 10) {
            EXPECT_EQ(reminder, topNine ? kFreeGemsReminder : "") << "week " << week;
        } else if (week == 25) {
            EXPECT_EQ(reminder, kSaveReminder);
        } else {
            EXPECT_EQ(reminder, "") << "week " << week;
        }
    }
    // Checked again after the last week, because results played meanwhile could have moved the
    // user across the limit for the gems reminder.
    EXPECT_EQ(play.League().GetTeam(userTeamID)->GetSeed(), userTeamID + 1);
    // Week 31 holds no match: the season ends, the week returns to 0, a multiple of 25.
    EXPECT_EQ(AdvanceAndReadReminder(), kSaveReminder);
    EXPECT_EQ(play.Game().GetSeasonStage(), SeasonStage::Playoffs);
}

// IDs 8 and 9 are seeds 9 and 10, the two sides of the limit; ID 5 lies well inside it.
INSTANTIATE_TEST_SUITE_P(Seeds, Reminders,
                         ::testing::Values(std::pair{5, true}, std::pair{8, true},
                                           std::pair{9, false}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // pair is turned into a name such as Seed6.
                             return "Seed" + std::to_string(info.param.first + 1);
                         });

}  // namespace
}  // namespace cw
