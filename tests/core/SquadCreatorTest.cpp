/*
 * Checks how squads, draft classes, ratings and names are drawn from the configuration and the
 * shared random source. Tests that build players set up a ConfigScene first, because
 * SquadCreator() is handed no config and works from the one the scene holds. The static rating and
 * name draws need no scene. Range tests gather their draws in an ordered set, whose first and last
 * entries are the lowest and highest values seen, and a fixed seed makes them repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/SquadCreator.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "model/ConfigFixture.h"
#include "model/Player.h"

namespace cw {
namespace {

using testing::ConfigScene;

// Wing starts with 0 players, so a squad holds 2 + 0 + 3 = 5 and goes from Guard straight to Big.
Config ThreePositions() {
    return Config::WithPositions(PositionConfig(
        SportsType::Basketball, {Position::Uniform("Guard", 2), Position::Uniform("Wing", 0),
                                 Position::Uniform("Big", 3)}));
}

TEST(SquadCreatorTest, SquadFollowsThePositionListAndItsStartingAmounts) {
    ConfigScene scene(ThreePositions());
    const PlayerList squad = SquadCreator().CreateSquad(7, 60);
    ASSERT_EQ(squad.size(), 5u);
    for (size_t i = 0; i < squad.size(); ++i) {
        // Players are grouped in list order: indices 0 and 1 are guards, 2 to 4 are bigs.
        EXPECT_EQ(squad[i]->GetPosition(), i < 2 ? "Guard" : "Big");
        EXPECT_EQ(squad[i]->GetTeamID(), 7);
        EXPECT_TRUE(squad[i]->HasContract());
        EXPECT_EQ(squad[i]->GetSkills().size(), 13u);
    }
}

// The floor climbs in a straight line from -30 at rating 0 to -10 at 100, and a rating outside
// that span counts as its nearer end.
TEST(SquadCreatorTest, OffsetFloorFollowsTheTeamRating) {
    EXPECT_EQ(SquadCreator::SquadOffsetFloor(100), -10);
    EXPECT_EQ(SquadCreator::SquadOffsetFloor(150), -10);
    EXPECT_EQ(SquadCreator::SquadOffsetFloor(50), -20);
    EXPECT_EQ(SquadCreator::SquadOffsetFloor(0), -30);
    EXPECT_EQ(SquadCreator::SquadOffsetFloor(-20), -30);
    // -30 + 7.4 = -22.6
    EXPECT_EQ(SquadCreator::SquadOffsetFloor(37), -23);
}

TEST(SquadCreatorTest, SquadPlayersAreRatedBelowTheTeam) {
    engine::Random::Seed(7);
    for (const auto& [teamRating, lowest] :
         std::vector<std::pair<int, int>>{{100, 90}, {50, 30}, {0, -30}}) {
        std::set<int> seen;
        // A range holds at most 30 values, so 3000 draws reach both of its ends.
        for (int i = 0; i < 3000; ++i) {
            const int rating = SquadCreator::DrawSquadPlayerRating(teamRating);
            EXPECT_GE(rating, lowest);
            // The offset runs from the floor up to -1, so 50 with a floor of -20 gives 30 to 49.
            // The sum is not clamped: a team rated 0 gets -30 to -1.
            EXPECT_LE(rating, teamRating - 1);
            seen.insert(rating);
        }
        EXPECT_EQ(*seen.begin(), lowest) << teamRating;
        EXPECT_EQ(*seen.rbegin(), teamRating - 1) << teamRating;
    }
}

TEST(SquadCreatorTest, ProspectRatingsAreBounded) {
    engine::Random::Seed(8);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        const int rating = SquadCreator::DrawProspectRating(60);
        EXPECT_GE(rating, 30);
        EXPECT_LE(rating, 79);
        seen.insert(rating);
    }
    EXPECT_EQ(*seen.begin(), 30);
    EXPECT_EQ(*seen.rbegin(), 79);
    for (int i = 0; i < 200; ++i) {
        // Prospect ratings are kept within 30 to 80, so inputs far outside that span give the
        // limit on every draw.
        EXPECT_EQ(SquadCreator::DrawProspectRating(200), 80);
        EXPECT_EQ(SquadCreator::DrawProspectRating(-50), 30);
    }
}

TEST(SquadCreatorTest, DraftClassHoldsHalfAsManyAgainAsThereArePicks) {
    ConfigScene scene(Config::WithPositions(Config::UniformBasketballPositions()));
    const PlayerList draftClass = SquadCreator().CreateDraftClass(60);
    // 60 picks x 1.5. The argument does not set the size: below, 50 gives 2, 4 and 0 as the config
    // changes.
    ASSERT_EQ(draftClass.size(), 90u);
    std::set<std::string> positions;
    for (const PlayerPtr& prospect : draftClass) {
        EXPECT_EQ(prospect->GetTeamID(), -1);
        EXPECT_FALSE(prospect->HasContract());
        EXPECT_TRUE(prospect->GetSeasonStats().empty());
        EXPECT_GE(prospect->GetAge(), 20);
        EXPECT_LE(prospect->GetAge(), 21);
        positions.insert(prospect->GetPosition());
    }
    EXPECT_EQ(positions.size(), 5u);
}

TEST(SquadCreatorTest, DraftClassSizeRoundsHalvesToEven) {
    Config config = Config::WithPositions(Config::UniformBasketballPositions());
    ConfigScene scene(config);
    config.DraftRounds = 1;
    config.PlayersPerDraftRound = 1;
    // The edited config has to be handed to the manager again before each draw, or the creator
    // would not see the new round size.
    scene.Manager().SetConfig(config);
    EXPECT_EQ(SquadCreator().CreateDraftClass(50).size(), 2u);  // 1.5
    config.PlayersPerDraftRound = 3;
    scene.Manager().SetConfig(config);
    EXPECT_EQ(SquadCreator().CreateDraftClass(50).size(), 4u);  // 4.5
    config.PlayersPerDraftRound = 0;
    scene.Manager().SetConfig(config);
    EXPECT_TRUE(SquadCreator().CreateDraftClass(50).empty());
}

TEST(SquadCreatorTest, RandomNameKeepsEmptyPiecesAndCarriageReturns) {
    EXPECT_EQ(SquadCreator::GetRandomNameFromList(""), "");
    engine::Random::Seed(3);
    std::set<std::string> seen;
    for (int i = 0; i < 300; ++i) {
        // Only "\n" separates names, so "\r" stays on the first one and the final newline leaves
        // an empty third piece.
        seen.insert(SquadCreator::GetRandomNameFromList("Ann\r\nBob\n"));
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Ann\r", "Bob", ""}));
}

TEST(SquadCreatorTest, PlayersTakeNamesFromTheShippedLists) {
    ConfigScene scene(Config::WithPositions(Config::UniformBasketballPositions()));
    const auto firstNames = engine::Resources::LoadText(SquadCreator::kFirstNamesPath);
    const auto lastNames = engine::Resources::LoadText(SquadCreator::kLastNamesPath);
    ASSERT_TRUE(firstNames && lastNames);
    const Position& guard =
        scene.Context().Configuration().GetCurrentConfig().PositionConfig.GetPositions()[0];
    const PlayerPtr player = SquadCreator().CreatePlayer(PlayerKind::League, guard, 70, 3);
    EXPECT_NE(firstNames->find(player->GetFirstName()), std::string::npos);
    EXPECT_NE(lastNames->find(player->GetLastName()), std::string::npos);
    EXPECT_EQ(player->GetTeamID(), 3);
    // A prospect belongs to no team, so the team number 3 passed here is replaced by -1.
    const PlayerPtr prospect = SquadCreator().CreatePlayer(PlayerKind::DraftProspect, guard, 70, 3);
    EXPECT_EQ(prospect->GetTeamID(), -1);
}

}  // namespace
}  // namespace cw
