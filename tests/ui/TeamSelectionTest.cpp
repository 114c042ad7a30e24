#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/Log.h"
#include "model/Team.h"
#include "support/GameSceneFixture.h"
#include "ui/TeamSelection.h"

namespace cw::testing {
namespace {

// The team choice before a game starts, in the start-up scene: each choice is announced, the
// game state takes it as the user's team, and a random choice never repeats the last one.
class TeamSelectionTest : public ::testing::Test {
protected:
    void Read(int teamCount) { play.ReadLeague(teamCount); }
    TeamSelection& Selection() { return play.Context().Selection(); }

    PlayScene play{PlayConfig(4, 1, std::make_shared<ScriptedSimulator>())};
};

TEST_F(TeamSelectionTest, ChoosingByIDAnnouncesTheTeamAndMakesItTheUsers) {
    Read(5);
    std::vector<int> announced;
    auto subscription = TeamSelection::OnSelectedTeam.Subscribe(
        [&announced](const TeamPtr& team) { announced.push_back(team->GetTeamID()); });
    Selection().SelectTeam(3);
    EXPECT_EQ(announced, std::vector<int>{3});
    EXPECT_EQ(play.Game().GetTeamID(), 3);
    EXPECT_EQ(Selection().GetSelectedTeam(), 3);
}

TEST_F(TeamSelectionTest, AnIDTheLeagueDoesNotHoldChangesNothing) {
    Read(5);
    Selection().SelectTeam(2);
    int announced = 0;
    auto subscription =
        TeamSelection::OnSelectedTeam.Subscribe([&announced](const TeamPtr&) { ++announced; });
    engine::LogCapture log;
    Selection().SelectTeam(9);
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(play.Game().GetTeamID(), 2);
    EXPECT_EQ(Selection().GetSelectedTeam(), 2);
    EXPECT_FALSE(log.Lines().empty());
}

TEST_F(TeamSelectionTest, TheFirstRandomChoiceIsNeverTeamZero) {
    // Of two teams, the only other one than the last choice (0 before any) is team 1.
    Read(2);
    Selection().SelectRandomTeam();
    EXPECT_EQ(play.Game().GetTeamID(), 1);
    Selection().SelectRandomTeam();
    EXPECT_EQ(play.Game().GetTeamID(), 0);
}

TEST_F(TeamSelectionTest, RandomChoicesNeverRepeatAndReachEveryOtherTeam) {
    Read(5);
    Selection().SelectTeam(4);
    std::set<int> seen;
    int previous = 4;
    for (int i = 0; i < 200; ++i) {
        Selection().SelectRandomTeam();
        const int chosen = play.Game().GetTeamID();
        ASSERT_NE(chosen, previous) << i;
        ASSERT_EQ(Selection().GetSelectedTeam(), chosen);
        seen.insert(chosen);
        previous = chosen;
    }
    EXPECT_EQ(seen.size(), 5u);
}

}  // namespace
}  // namespace cw::testing
