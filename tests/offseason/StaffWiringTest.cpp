/*
 * Checks that hired staff change the numbers other systems work with. One test samples how often a
 * player's skills rise under the staff's upgrade factor, first without a coach and then with one.
 * The other reads the match conditions, hires two staff members and reads the conditions again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/Config.h"
#include "core/ConfigManager.h"
#include "core/GameContext.h"
#include "core/GameManager.h"
#include "engine/Random.h"
#include "model/Player.h"
#include "model/PlayerSkill.h"
#include "offseason/StaffMember.h"
#include "offseason/StaffSystem.h"
#include "support/GameSceneFixture.h"

namespace cw {
namespace {

// The systems that read the staff's boosts, before and after a post is filled.
class StaffWiringTest : public ::testing::Test {
protected:
    StaffSystem& Staff() { return play.Context().Staff(); }

    // The share of upgrade rolls (direction draw above one half) that raised a skill.
    double UpgradeShare(int age, Potential potential, int rolls) {
        const Position& position =
            play.Context().Configuration().GetCurrentConfig().PositionConfig.GetPositions().front();
        Player player("A", "B", position, 60, 1);
        player.SetAge(age);
        player.AssignPotential(potential);
        int upgrades = 0;
        // Read once per call, so a hire counts from the next call on.
        const float factor = Staff().GetUpgradeChanceBoost();
        for (int i = 0; i < rolls; ++i) {
            // The sum over all skills catches a raise whichever skill it lands on; a fall or no
            // change adds nothing.
            const int before = SkillSum(player);
            player.UpgradeDowngrade(SeasonStage::RegularSeason, i, factor);
            upgrades += SkillSum(player) > before ? 1 : 0;
        }
        // Half the rolls are expected to draw an upgrade: 5000 raises in 40000 rolls give 5000 /
        // 20000 = 0.25.
        return upgrades / (rolls * 0.5);
    }

    static int SkillSum(const Player& player) {
        int sum = 0;
        for (const PlayerSkill& skill : player.GetSkills()) {
            sum += skill.GetRatingForSkill();
        }
        return sum;
    }

    testing::PlayScene play{Config::WithPositions(Config::UniformBasketballPositions(3))};
};

TEST_F(StaffWiringTest, ACoachRaisesTheUpgradeChanceOfEveryPlayer) {
    engine::Random::Seed(77);
    EXPECT_NEAR(UpgradeShare(20, Potential::Elite, 40000), 0.25, 0.015);
    StaffSystem& staff = Staff();
    EXPECT_NEAR(UpgradeShare(20, Potential::Elite, 40000), 0.25, 0.015);
    // The accepted ranges, 0.235 to 0.265 before the hire and 0.285 to 0.315 after it, do not
    // overlap, so an unboosted share cannot pass for a boosted one.
    staff.OnStaffMemberHire(StaffMember(1.2f, {BoostType::UpgradeChance}), StaffSystem::kCoach);
    // 0.5 x (0.5 x 5 / 5) x 1.2
    EXPECT_NEAR(UpgradeShare(20, Potential::Elite, 40000), 0.3, 0.015);
}

TEST(StaffMatchDayTest, TheMatchDayCarriesTheStaffsBoostsForTheUsersTeam) {
    testing::PlayScene play(testing::PlayConfig(4, 1, std::make_shared<testing::ScriptedSimulator>()));
    play.ReadLeague(4);
    play.StartGame(2);
    GameContext& context = play.Scene().Context();
    MatchConditions conditions = context.MatchDay();
    EXPECT_EQ(conditions.userTeamID, 2);
    // With no win forced the ID reads -1, and both boosts start at the neutral factor 1.
    EXPECT_EQ(conditions.teamToForceWin, -1);
    EXPECT_FLOAT_EQ(conditions.gameBoost, 1.0f);
    EXPECT_FLOAT_EQ(conditions.shootingBoost, 1.0f);

    StaffSystem& staff = context.Staff();
    staff.OnStaffMemberHire(StaffMember(1.2f, {BoostType::BetterShooting}), StaffSystem::kCoach);
    staff.OnStaffMemberHire(StaffMember(1.1f, {BoostType::GameBoost}), StaffSystem::kMascot);
    // The switch is a plain flag; the match day turns it into the ID of the user's team, 2.
    context.Game().SetCurrentForceWinState(true);
    conditions = context.MatchDay();
    EXPECT_FLOAT_EQ(conditions.gameBoost, 1.1f);
    EXPECT_FLOAT_EQ(conditions.shootingBoost, 1.2f);
    EXPECT_EQ(conditions.teamToForceWin, 2);
}

}  // namespace
}  // namespace cw
