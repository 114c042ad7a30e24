/*
 * Tests the list of free agents: players with one contract year left who are younger than 39. The
 * fixture starts a headless game in the off-season, gives the league three empty teams and records
 * a copy of each list that is broadcast. A test fills the rosters through Add, then raises the
 * game's own events or signs and moves players. It compares the list, and in places the number of
 * broadcasts, with what those steps should give.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "model/Contract.h"
#include "model/Player.h"
#include "model/RecordsFixture.h"
#include "model/Team.h"
#include "offseason/FreeAgents.h"
#include "persistence/LocalSaveManager.h"
#include "season/LeagueSystem.h"
#include "support/GameSceneFixture.h"
#include "ui/HeadlessCanvasSet.h"
#include "ui/Navigation.h"

namespace cw {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kUserTeamID = 0;

// Three teams (the user's first) in the off-season, the navigator over headless screens and the
// free-agency list. Every rebuild is counted.
class FreeAgentsTest : public ::testing::Test {
protected:
    // The load data must be set before the first tick, which is why the scene is built with its
    // first frame held back.
    FreeAgentsTest() : play(FirstFrameLater()) {
        game->SetLoadData(SeasonStage::OffSeason, 0, 0, kUserTeamID);
        scene.Tick(kFrame);
        // IDs equal positions in `teams`; Add relies on this when it indexes by team ID.
        for (int id = 0; id < 3; ++id) {
            teams.push_back(
                std::make_shared<Team>(id, "Team " + std::to_string(id), 60, PlayerList{}));
        }
        league->SetTeams(teams, 0, {});
        // Subscribed after SetTeams, so a broadcast made while the league is set up isn't
        // recorded.
        loaded = FreeAgents::OnFreeAgentsLoaded.Subscribe(
            [this](const PlayerList& list) { rebuilds.push_back(list); });
    }

    PlayerPtr Add(int teamID, int age, int years) {
        PlayerPtr player = testing::MakePlayer("Center", 60, teamID);
        player->SetAge(age);
        // Set before the player joins: AddPlayer rebuilds the list, while SetContract alone does
        // not.
        player->SetContract(Contract::WithTerms(2000000, years));
        teams[static_cast<size_t>(teamID)]->AddPlayer(player);
        return player;
    }

    void StartOffSeason() { GameManager::OnPostSeasonStarted.Raise(SeasonStage::OffSeason, 0); }

    // The first frame after the game is loaded.
    static GameSceneOptions FirstFrameLater() {
        GameSceneOptions options = testing::PlayScene::Options(testing::UniformConfig());
        options.runFirstFrame = false;
        return options;
    }

    // Declared first because the pointers below are initialised from it. `loaded` comes last, so
    // it is destroyed before `rebuilds`, which its callback writes to.
    testing::PlayScene play;
    engine::Scene& scene = play.Scene().Scene();
    LeagueSystem* league = &play.League();
    Navigation* navigation = &play.Context().Navigator();
    GameManager* game = &play.Game();
    FreeAgents* freeAgents = &play.Context().FreeAgency();
    TeamList teams;
    std::vector<PlayerList> rebuilds;
    engine::Subscription loaded;
};

TEST_F(FreeAgentsTest, OneYearLeftAndYoungerThan39FromEveryTeamInLeagueOrder) {
    const PlayerPtr userVeteran = Add(0, 38, 1);
    Add(0, 39, 1);
    Add(0, 30, 2);
    // Joins before the players of team 1, so a list in order of joining would fail the check.
    const PlayerPtr secondTeamYoung = Add(2, 20, 1);
    Add(1, 25, 0);
    const PlayerPtr firstTeamA = Add(1, 27, 1);
    Add(1, 41, 1);
    const PlayerPtr firstTeamB = Add(1, 33, 1);
    Add(2, 22, 5);
    // Drops the rebuilds that the calls to Add caused, leaving just the one under test.
    rebuilds.clear();

    StartOffSeason();

    // Team by team in the league's list (0, 1, 2), each in roster order.
    EXPECT_THAT(freeAgents->GetFreeAgents(),
                ElementsAre(userVeteran, firstTeamA, firstTeamB, secondTeamYoung));
    ASSERT_EQ(rebuilds.size(), 1u);
    EXPECT_EQ(rebuilds.back(), freeAgents->GetFreeAgents());
}

TEST_F(FreeAgentsTest, FollowsTheLeaguesCurrentTeamOrder) {
    const PlayerPtr first = Add(0, 30, 1);
    const PlayerPtr last = Add(2, 30, 1);
    // The list follows the order of this vector, not the IDs: team 2's player comes before team
    // 0's.
    league->SetTeams({teams[2], teams[1], teams[0]}, 0, {});
    freeAgents->LoadFreeAgents();
    EXPECT_THAT(freeAgents->GetFreeAgents(), ElementsAre(last, first));
}

TEST_F(FreeAgentsTest, IsRebuiltAtTheOffSeasonStartOnSigningsTeamChangesAndLoads) {
    const PlayerPtr player = Add(1, 30, 1);
    rebuilds.clear();
    // A contract changed without a signing is seen at the next rebuild only.
    player->SetContract(Contract::WithTerms(2000000, 3));
    EXPECT_THAT(freeAgents->GetFreeAgents(), ElementsAre(player));

    StartOffSeason();
    EXPECT_THAT(freeAgents->GetFreeAgents(), IsEmpty());

    player->SignContract(2500000, 1);
    EXPECT_THAT(freeAgents->GetFreeAgents(), ElementsAre(player));

    // A signing for longer takes him off the list.
    player->SignContract(2500000, 3);
    EXPECT_THAT(freeAgents->GetFreeAgents(), IsEmpty());

    // One year left again, but the list stays empty until the move below rebuilds it.
    player->SetContract(Contract::WithTerms(2000000, 1));
    teams[1]->RemovePlayer(player);
    teams[0]->AddPlayer(player);
    EXPECT_THAT(freeAgents->GetFreeAgents(), ElementsAre(player));

    // A loaded game.
    player->SetContract(Contract::WithTerms(2000000, 4));
    LocalSaveManager::OnGameLoaded.Raise(SeasonStage::OffSeason, 0);
    EXPECT_THAT(freeAgents->GetFreeAgents(), IsEmpty());
    // One for the off-season start, two for the signings, one for the move and one for the load.
    // RemovePlayer and AddPlayer together count once, and SetContract adds none.
    EXPECT_EQ(rebuilds.size(), 5u);
}

TEST_F(FreeAgentsTest, EndOfTheRegularSeasonResignsSomeAndTheRestAreFreeAgents) {
    PlayerList expiring;
    for (int i = 0; i < 30; ++i) {
        expiring.push_back(Add(i % 3, 25, 1));
    }
    // Contracts are settled before the off-season starts, so the rebuild there sees the new terms.
    LeagueSystem::OnRegularSeasonFinished.Raise(teams, SeasonStage::Playoffs);
    const LeagueMoment moment{teams, kUserTeamID,
                              play.Context().Configuration().GetCurrentConfig()};
    LeagueSystem::OnContractsDue.Raise(moment, ClassicRules().Contracts());
    StartOffSeason();

    int resigned = 0;
    for (const PlayerPtr& player : expiring) {
        const int years = player->GetContract().GetYearsOnContract();
        // Exactly one, so a player listed twice fails too.
        const bool listed = std::count(freeAgents->GetFreeAgents().begin(),
                                       freeAgents->GetFreeAgents().end(), player) == 1;
        if (years == 1) {
            EXPECT_TRUE(listed);
        } else {
            EXPECT_GE(years, 2);
            EXPECT_LE(years, 4);
            EXPECT_FALSE(listed);
            ++resigned;
        }
    }
    // About six in ten are re-signed; with 30 players both groups are surely there.
    EXPECT_GT(resigned, 5);
    // Around 18 of 30 are expected; the wide bounds of 6 to 28 leave room for chance.
    EXPECT_LT(resigned, 29);
}

TEST_F(FreeAgentsTest, UnsignedFreeAgentsLeaveTheLeagueAtTheNewSeason) {
    const PlayerPtr unsigned_ = Add(1, 30, 1);
    const PlayerPtr extended = Add(1, 30, 1);
    StartOffSeason();
    ASSERT_THAT(freeAgents->GetFreeAgents(), ElementsAre(unsigned_, extended));
    // Two years take him off the list; the new season uses up one, which leaves the 1 checked
    // below.
    extended->SignContract(3000000, 2);

    GameManager::OnNewSeasonStarted.Raise();

    EXPECT_THAT(teams[1]->GetPlayersFromTeam(), ElementsAre(extended));
    EXPECT_EQ(extended->GetContract().GetYearsOnContract(), 1);
}

TEST_F(FreeAgentsTest, RowPressOpensThePlayerScreenOverTheOthers) {
    Add(1, 30, 1);
    StartOffSeason();
    freeAgents->PressFreeAgent(0);
    ASSERT_NE(navigation->GetTopCanvas(), nullptr);
    EXPECT_EQ(navigation->GetTopCanvas()->GetKey(), CanvasKey::Player);
    EXPECT_EQ(navigation->GetOpenedCanvasses().size(), 2u);

    // Starts after the valid press, so it counts just the two bad rows. With one player listed, 0
    // is the sole valid row; 1 and -1 are each logged and open no screen.
    engine::LogCapture log;
    freeAgents->PressFreeAgent(1);
    freeAgents->PressFreeAgent(-1);
    EXPECT_EQ(log.Count("No free agent is shown in row"), 2);
    EXPECT_EQ(navigation->GetOpenedCanvasses().size(), 2u);
}

}  // namespace
}  // namespace cw
