#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/Log.h"
#include "season/PlayoffTestSupport.h"
#include "ui/Canvas.h"
#include "ui/Navigation.h"

namespace cw {
namespace {

using testing::playoff::PlayoffScene;
using testing::playoff::SeriesSimulator;

// The two screens the routines end on, recording what they are handed and in which frame.
// The screens are authored before the scene that shows them; they read its frame once it exists.
class ResultScreen : public ui::Canvas, public ISettable<MatchPtr> {
public:
    ResultScreen() : ui::Canvas(CanvasKey::MatchResult) {}
    void SetDetails(const MatchPtr& match) override {
        shown.push_back(match);
        frames.push_back(scene->FrameCount());
    }
    engine::Scene* scene = nullptr;
    std::vector<MatchPtr> shown;
    std::vector<int64_t> frames;
};

class MenuScreen : public ui::Canvas, public ISettable<TeamPtr> {
public:
    MenuScreen() : ui::Canvas(CanvasKey::MainMenu) {}
    void SetDetails(const TeamPtr& team) override {
        shown.push_back(team);
        frames.push_back(scene->FrameCount());
    }
    engine::Scene* scene = nullptr;
    std::vector<TeamPtr> shown;
    std::vector<int64_t> frames;
};

class PlayoffRoutines : public ::testing::Test {
protected:
    // A best-of series length and the user's team; the better seed wins unless a test says
    // otherwise.
    void Build(int bestOf, int userTeam) {
        result = std::make_unique<ResultScreen>();
        menu = std::make_unique<MenuScreen>();
        world = std::make_unique<PlayoffScene>(bestOf, 20, userTeam,
                                               std::vector<ui::Canvas*>{result.get(), menu.get()});
        result->scene = &world->scene;
        menu->scene = &world->scene;
        world->simulator->winnerOf = SeriesSimulator::BetterSeedWins;
        world->scene.Tick(PlayoffScene::kFrame);
        world->SeedBracket();
        finishedSubscription = PlayoffSystem::OnPlayoffsFinished.Subscribe(
            [this](const TeamList&, SeasonStage) { finishedFrames.push_back(Frame()); });
    }

    int64_t Frame() const { return world->scene.FrameCount(); }
    void Tick() { world->scene.Tick(PlayoffScene::kFrame); }
    bool Running() const { return world->scene.IsRunning(routine); }

    // The screens outlive the scene, whose navigator reaches them while it is destroyed.
    std::unique_ptr<ResultScreen> result;
    std::unique_ptr<MenuScreen> menu;
    std::unique_ptr<PlayoffScene> world;
    engine::RoutineId routine = 0;
    std::vector<int64_t> finishedFrames;
    // The callback writes to finishedFrames, so the subscription is declared after it and is
    // destroyed before it.
    engine::Subscription finishedSubscription;
};

TEST_F(PlayoffRoutines, AGameweekPlaysOneGamePerSeriesAndShowsTheUsersGame) {
    Build(7, 3);
    const int64_t start = Frame();

    // Everything up to the result screen happens within this call, which is why the checks below
    // run without a tick in between.
    routine = world->scene.StartRoutine(world->playoffs->SimulateGameweekInPlayoffRound());

    EXPECT_EQ(world->simulator->calls.size(), 8u);
    // Team 3 is seed 4 and plays in slot 5 (4–13).
    const PlayoffMatchup& userSeries = world->Slot(0, 5);
    EXPECT_EQ(userSeries.GetSeriesScore(), std::make_pair(1, 0));
    EXPECT_THAT(result->shown, ::testing::ElementsAre(userSeries.GetMatches()[0]));
    EXPECT_THAT(result->frames, ::testing::ElementsAre(start));
    EXPECT_TRUE(result->IsEnabled());
    EXPECT_TRUE(Running());

    Tick();
    EXPECT_FALSE(Running());
    EXPECT_EQ(world->simulator->calls.size(), 8u);
    EXPECT_TRUE(menu->shown.empty());
}

TEST_F(PlayoffRoutines, AGameweekThatDecidesTheRoundShowsTheDecidingGame) {
    // In a best of 1 every series is decided by its first game, so the round is over and the
    // user's next matchup is already the new round's series without a played game.
    Build(1, 7);
    // The pointer is fetched before the routine runs, because afterwards the user's next matchup
    // is a different series.
    const PlayoffMatchupPtr userSeries = world->Round(0).GetMatchups()[1];

    routine = world->scene.StartRoutine(world->playoffs->SimulateGameweekInPlayoffRound());

    EXPECT_EQ(world->playoffs->GetPlayoffRound(), 1);
    const PlayoffMatchupPtr next = world->playoffs->GetNextMatchData();
    EXPECT_EQ(next, world->Round(1).GetMatchups()[0]);
    EXPECT_EQ(next->GetLastPlayedMatch(), nullptr);
    EXPECT_THAT(result->shown, ::testing::ElementsAre(userSeries->GetMatches()[0]));
    EXPECT_TRUE(menu->shown.empty());
}

TEST_F(PlayoffRoutines, AGameweekThatEliminatesTheUserShowsHisLastGame) {
    Build(1, 8);
    // Team 8 is seed 9 and loses to seed 8 in slot 1.
    const PlayoffMatchupPtr userSeries = world->Round(0).GetMatchups()[1];

    routine = world->scene.StartRoutine(world->playoffs->SimulateGameweekInPlayoffRound());

    // The user is already out when the screen receives its match, so the choice of the match
    // cannot depend on his still being in the playoffs.
    EXPECT_FALSE(world->playoffs->IsTeamInPlayoffs());
    EXPECT_THAT(result->shown, ::testing::ElementsAre(userSeries->GetMatches()[0]));
}

TEST_F(PlayoffRoutines, TheUserWaitingForTheRoundSeesItFinishedAndTheMainMenu) {
    Build(3, 0);
    // Seed 1 wins his best of three 2–0 while the other seven series have not begun. This is the
    // state for the middle routine: still in the playoffs, but with nothing left to play in this
    // round.
    world->Slot(0, 0).SimulateSeries();
    ASSERT_TRUE(world->playoffs->IsTeamInPlayoffs());
    ASSERT_TRUE(world->playoffs->MyTeamSeriesOver());
    const int64_t start = Frame();

    routine = world->scene.StartRoutine(world->playoffs->SimulateRestOfPlayoffRound());

    for (const PlayoffMatchupPtr& slot : world->Round(0).GetMatchups()) {
        EXPECT_TRUE(slot->GetMatchupStatus());
    }
    EXPECT_EQ(world->playoffs->GetPlayoffRound(), 1);
    EXPECT_EQ(world->playoffs->GetNextMatchData(), world->Round(1).GetMatchups()[0]);
    // The answer flips because it refers to the user's latest series. Finishing the round has put
    // him into a new one.
    EXPECT_FALSE(world->playoffs->MyTeamSeriesOver());
    // Nothing of the new round is played yet.
    for (const PlayoffMatchupPtr& slot : world->Round(1).GetMatchups()) {
        EXPECT_EQ(slot->GetSeriesScore(), std::make_pair(0, 0));
    }
    EXPECT_THAT(menu->shown, ::testing::ElementsAre(world->teams[0]));
    EXPECT_THAT(menu->frames, ::testing::ElementsAre(start));
    EXPECT_TRUE(result->shown.empty());
    EXPECT_TRUE(Running());

    Tick();
    EXPECT_FALSE(Running());
}

TEST_F(PlayoffRoutines, AUserOutOfThePlayoffsSeesOneRoundPerFrameWithoutABudgetThenTheMainMenu) {
    Build(7, 17);
    world->scene.SetWorkBudget(std::chrono::nanoseconds::zero());
    const int64_t start = Frame();

    routine = world->scene.StartRoutine(world->playoffs->SimulateEntirePlayoffs());

    // One round per frame: round 0 at once, then rounds 1, 2 and the final in the next frames.
    for (int round = 1; round <= 3; ++round) {
        EXPECT_EQ(world->playoffs->GetPlayoffRound(), round);
        EXPECT_EQ(world->Round(round).GetMatchups()[0]->GetSeriesScore(), std::make_pair(0, 0));
        Tick();
        EXPECT_TRUE(world->Round(round).GetMatchups()[0]->GetMatchupStatus());
    }
    EXPECT_THAT(finishedFrames, ::testing::ElementsAre(start + 3));
    EXPECT_TRUE(menu->shown.empty());
    EXPECT_TRUE(Running());

    Tick();
    EXPECT_FALSE(Running());
    EXPECT_THAT(menu->frames, ::testing::ElementsAre(start + 4));
    EXPECT_EQ(menu->shown[0], world->league->GetTeam(17));
    EXPECT_EQ(world->Slot(3, 0).GetSeriesWinner(), 0);
    EXPECT_TRUE(result->shown.empty());

    for (int i = 0; i < 3; ++i) {
        Tick();
    }
    EXPECT_EQ(finishedFrames.size(), 1u);
}

TEST_F(PlayoffRoutines, AUserKnockedOutLaterSeesOnlyTheRemainingRounds) {
    Build(1, 7);
    world->scene.SetWorkBudget(std::chrono::nanoseconds::zero());
    world->Round(0).SimSeries();
    world->Round(1).SimMatches();
    ASSERT_EQ(world->playoffs->GetPlayoffRound(), 2);
    ASSERT_FALSE(world->playoffs->IsTeamInPlayoffs());
    const size_t played = world->simulator->calls.size();
    const int64_t start = Frame();

    routine = world->scene.StartRoutine(world->playoffs->SimulateEntirePlayoffs());
    while (Running() && Frame() < start + 10) {
        Tick();
    }

    EXPECT_EQ(world->simulator->calls.size(), played + 3u);
    EXPECT_THAT(finishedFrames, ::testing::ElementsAre(start + 1));
    EXPECT_THAT(menu->frames, ::testing::ElementsAre(start + 2));
}

TEST_F(PlayoffRoutines, AFrameWithItsBudgetLeftPlaysEveryRemainingRoundAndOpensTheMenu) {
    Build(7, 17);
    world->scene.SetWorkBudget(std::chrono::hours(1));
    const int64_t start = Frame();

    // Started outside a frame: the first round at once, as ever.
    routine = world->scene.StartRoutine(world->playoffs->SimulateEntirePlayoffs());
    EXPECT_EQ(world->playoffs->GetPlayoffRound(), 1);

    Tick();
    EXPECT_FALSE(Running());
    EXPECT_THAT(finishedFrames, ::testing::ElementsAre(start + 1));
    EXPECT_THAT(menu->frames, ::testing::ElementsAre(start + 1));
    EXPECT_EQ(world->Slot(3, 0).GetSeriesWinner(), 0);
}

TEST_F(PlayoffRoutines, AGameweekStartedInAFrameWithItsBudgetLeftEndsInThatFrame) {
    Build(7, 3);
    world->scene.SetWorkBudget(std::chrono::hours(1));
    // As the doors held for a run start it: from a routine already running in a frame.
    const auto fromAFrame = [](PlayoffSystem& playoffs) -> engine::Routine {
        co_await engine::NextFrame{};
        co_await playoffs.SimulateGameweekInPlayoffRound();
    };
    routine = world->scene.StartRoutine(fromAFrame(*world->playoffs));
    const int64_t start = Frame();

    Tick();
    EXPECT_FALSE(Running());
    EXPECT_EQ(world->simulator->calls.size(), 8u);
    EXPECT_THAT(result->frames, ::testing::ElementsAre(start + 1));
}

TEST_F(PlayoffRoutines, TheUserFollowsHisSeriesGameByGameToTheTitle) {
    // The loop the league runs on every advance: pick the routine by the user's standing and let
    // it finish, until the final is decided.
    Build(7, 0);
    int advances = 0;
    // The limit of 100 stops the loop if the final is never decided; a correct run needs far fewer
    // advances.
    while (finishedFrames.empty() && advances < 100) {
        ++advances;
        PlayoffSystem& playoffs = *world->playoffs;
        // The order of the checks matters: MyTeamSeriesOver is also true for a user who is out, so
        // it says something about waiting only together with IsTeamInPlayoffs.
        if (playoffs.IsTeamInPlayoffs() && playoffs.MyTeamSeriesOver()) {
            routine = world->scene.StartRoutine(playoffs.SimulateRestOfPlayoffRound());
        } else if (playoffs.IsTeamInPlayoffs()) {
            routine = world->scene.StartRoutine(playoffs.SimulateGameweekInPlayoffRound());
        } else {
            routine = world->scene.StartRoutine(playoffs.SimulateEntirePlayoffs());
        }
        while (Running()) {
            Tick();
        }
    }
    // Seed 1 sweeps all four rounds: four games each, one advance per game.
    EXPECT_EQ(advances, 16);
    EXPECT_EQ(result->shown.size(), 16u);
    // The better seed wins every game, so all series of a round end 4–0 with the same advance. The
    // user never has to wait for others, and the routine that ends on the main menu is not
    // started.
    EXPECT_TRUE(menu->shown.empty());
    EXPECT_EQ(world->Slot(3, 0).GetSeriesWinner(), 0);
    EXPECT_EQ(finishedFrames.size(), 1u);
}

}  // namespace
}  // namespace cw
