#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "engine/Scene.h"
#include "model/Contract.h"
#include "model/Player.h"
#include "model/Team.h"
#include "offseason/DraftSystem.h"
#include "offseason/DraftTestSupport.h"
#include "season/LeagueSystem.h"

namespace cw {
namespace {

using draft_testing::DraftEvents;
using draft_testing::DraftScene;
using draft_testing::kUserTeamID;

// The league as a save made during the off-season holds it: the teams with their rosters and
// the picks they still hold, in standings order; and the order the off-season start took.
struct SavedOffSeason {
    TeamList teams;
    DraftOrder orderAtOffSeasonStart;
};

SavedOffSeason SaveAfter(int picksMade) {
    DraftScene world;
    world.StartOffSeason();
    SavedOffSeason saved{{}, world.draft->GetTeamPicks()};
    world.draft->SimulateDraft(picksMade);
    saved.teams = world.league->GetTeams();
    // A save lists the teams by standings, not in the league file's order.
    std::reverse(saved.teams.begin(), saved.teams.end());
    return saved;
}

// A new run that loads the saved league into a freshly started scene.
class LoadedScene {
public:
    explicit LoadedScene(TeamList teams) {
        league->SetTeams(std::move(teams), 0, {});
        game->SetLoadData(SeasonStage::OffSeason, 2, 0, kUserTeamID);
    }

    testing::PlayScene play{draft_testing::DraftConfig()};
    LeagueSystem* league = &play.League();
    GameManager* game = &play.Game();
    DraftSystem* draft = &play.Context().Draft();
};

DraftOrder Remaining(const DraftOrder& order, int picksMade) {
    return DraftOrder(order.begin() + picksMade, order.end());
}

class DraftLoadTest : public ::testing::TestWithParam<int> {};

TEST_P(DraftLoadTest, InitializeDraftResumesTheOrderTheOffSeasonStartTook) {
    const int picksMade = GetParam();
    SavedOffSeason saved = SaveAfter(picksMade);
    LoadedScene loaded(std::move(saved.teams));
    DraftEvents events;
    EXPECT_TRUE(loaded.draft->GetTeamPicks().empty()) << "the order is not saved";

    loaded.draft->InitializeDraft();
    EXPECT_EQ(loaded.draft->GetTeamPicks(), Remaining(saved.orderAtOffSeasonStart, picksMade));
    EXPECT_EQ(loaded.draft->GetCurrentPick(), picksMade);
    EXPECT_EQ(loaded.draft->GetUpcomingDraftClass()->GetPlayers().size(), 90u);
    // The user is on the clock exactly when the resumed order names his team.
    EXPECT_EQ(loaded.draft->UserNowPicking(),
              saved.orderAtOffSeasonStart[picksMade].GetTeamID() == kUserTeamID);

    loaded.draft->SimulatePick();
    ASSERT_EQ(events.picked.size(), 1u);
    EXPECT_EQ(events.picked[0].teamID, saved.orderAtOffSeasonStart[picksMade].GetTeamID());
    EXPECT_EQ(events.picked[0].pick, picksMade);
    EXPECT_EQ(events.picked[0].player->GetContract().GetYearlySalary(),
              Contract::RookieSalaryForPick(picksMade));
}

// Saved before the first pick, in the middle of the first round, with the user on the clock,
// and before the last pick.
INSTANTIATE_TEST_SUITE_P(PicksMadeBeforeTheSave, DraftLoadTest, ::testing::Values(0, 10, 11, 59));

TEST(DraftLoadRestoreTest, LoadedOffSeasonIsResumedWithoutTheInitialiseControl) {
    SavedOffSeason saved = SaveAfter(10);
    LoadedScene loaded(std::move(saved.teams));
    loaded.draft->RestoreAfterLoad(SeasonStage::OffSeason, 0);
    EXPECT_EQ(loaded.draft->GetTeamPicks(), Remaining(saved.orderAtOffSeasonStart, 10));
    EXPECT_EQ(loaded.draft->GetCurrentPick(), 10);
}

TEST(DraftLoadRestoreTest, LoadedSeasonDropsTheDraftOfTheRunBefore) {
    SavedOffSeason saved = SaveAfter(0);
    LoadedScene loaded(std::move(saved.teams));
    loaded.draft->InitializeDraft();
    loaded.draft->SimulateDraft(4);
    const DraftClassPtr scoutedBefore = loaded.draft->GetUpcomingDraftClass();
    loaded.draft->RestoreAfterLoad(SeasonStage::RegularSeason, 3);
    EXPECT_TRUE(loaded.draft->GetTeamPicks().empty());
    EXPECT_EQ(loaded.draft->GetCurrentPick(), 0);
    EXPECT_NE(loaded.draft->GetUpcomingDraftClass(), scoutedBefore);
}

TEST(DraftLoadRestoreTest, GameSavedAfterTheDraftHasNothingLeftToPick) {
    TeamList teams;
    {
        DraftScene world;
        world.StartOffSeason();
        world.draft->SimulateDraft(61);
        teams = world.league->GetTeams();
    }
    LoadedScene loaded(std::move(teams));
    DraftEvents events;
    loaded.draft->InitializeDraft();
    EXPECT_TRUE(loaded.draft->GetTeamPicks().empty());
    EXPECT_EQ(loaded.draft->GetCurrentPick(), 0);
    loaded.draft->SimulatePick();
    EXPECT_EQ(events.draftEnded, 1);
    EXPECT_TRUE(events.picked.empty());
}

}  // namespace
}  // namespace cw
