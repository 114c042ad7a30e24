/*
 * Checks how players develop with age and how worn items raise their skills. Players are made from
 * the "Test" position of the scene's configuration and then rolled, advanced or taken through
 * matches by hand. The chance-based cases seed the shared random generator, run many rolls and
 * compare the observed rates with the expected ones. The item cases first fill the scene's
 * catalogue and then read boosted ratings through it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <vector>

#include "core/GameManager.h"
#include "economy/ItemDatabase.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "model/ConfigFixture.h"
#include "model/Player.h"
#include "season/Match.h"

namespace cw {
namespace {

using testing::ConfigScene;
using testing::TestConfig;

// A roll moves one skill by one point at most, so the sum shows a rise or a fall without knowing
// which skill was hit.
int SkillSum(const Player& player) {
    int sum = 0;
    for (const PlayerSkill& skill : player.GetSkills()) {
        sum += skill.GetRatingForSkill();
    }
    return sum;
}

class DevelopmentTest : public ::testing::Test {
protected:
    DevelopmentTest() : _scene(TestConfig()) {}

    // The position comes from the live configuration, so the scene must exist first, and the
    // unchecked dereference relies on TestConfig adding "Test". Team number 1 matters to the match
    // test below.
    PlayerPtr MakePlayer(int age, Potential potential) {
        const Position& position =
            *_scene.Context().Configuration().GetCurrentConfig().PositionConfig.GetPosition("Test");
        auto player = std::make_shared<Player>("A", "B", position, 60, 1);
        player->SetAge(age);
        player->AssignPotential(potential);
        return player;
    }

    struct Tally {
        int upgrades = 0;
        int downgrades = 0;
    };
    // Rolls `rolls` times and counts the rolls that raised or lowered a skill by one. The rolls
    // are spread over fresh players of the same age and potential, so that no skill runs into
    // the bounds development holds every skill to, where a roll would change nothing.
    Tally Roll(Player& player, int rolls) {
        Tally tally;
        PlayerPtr fresh;
        for (int i = 0; i < rolls; ++i) {
            // The first 500 rolls go to the player passed in and a new one takes over at 500, 1000
            // and so on, so 40000 rolls use 80 players. A call with 500 rolls or fewer stays on
            // the caller's player.
            if (i > 0 && i % 500 == 0) {
                fresh = MakePlayer(player.GetAge(), player.GetPotential());
            }
            Player& rolled = fresh ? *fresh : player;
            const int before = SkillSum(rolled);
            rolled.UpgradeDowngrade(SeasonStage::RegularSeason, i);
            const int change = SkillSum(rolled) - before;
            EXPECT_TRUE(change >= -1 && change <= 1);
            tally.upgrades += change == 1 ? 1 : 0;
            tally.downgrades += change == -1 ? 1 : 0;
        }
        return tally;
    }

    static constexpr int kRolls = 40000;
    ConfigScene _scene;
};

TEST_F(DevelopmentTest, EliteTwentyYearOldUpgradesOnAQuarterOfUpgradeRolls) {
    engine::Random::Seed(51);
    auto player = MakePlayer(20, Potential::Elite);
    const Tally tally = Roll(*player, kRolls);
    // Half the rolls are upgrade rolls; each upgrades with chance 0.5 x (0.5 x 5 / 5) = 0.25, and
    // each downgrade roll downgrades with chance 0.5 x 20 / 40 = 0.25.
    EXPECT_NEAR(tally.upgrades / (kRolls * 0.5), 0.25, 0.015);
    EXPECT_NEAR(tally.downgrades / (kRolls * 0.5), 0.25, 0.015);
}

TEST_F(DevelopmentTest, FillerThirtyFiveYearOldRarelyUpgrades) {
    engine::Random::Seed(52);
    auto player = MakePlayer(35, Potential::Filler);
    // Of about 20000 upgrade rolls some 250 succeed, and the tolerance of 0.004 lets that count
    // stray by 80.
    const Tally tally = Roll(*player, kRolls);
    // 0.5 x (5 / 40 x 1 / 5) = 0.0125 and 0.5 x 35 / 40 = 0.4375.
    EXPECT_NEAR(tally.upgrades / (kRolls * 0.5), 0.0125, 0.004);
    EXPECT_NEAR(tally.downgrades / (kRolls * 0.5), 0.4375, 0.015);
}

// The age factor for upgrades is 20 / 40 at age 20 and 5 / 40 at 35. At 40 it reaches zero, so
// even Elite potential leaves no chance and the count must be exactly 0.
TEST_F(DevelopmentTest, FortyYearOldNeverUpgrades) {
    engine::Random::Seed(53);
    auto player = MakePlayer(40, Potential::Elite);
    const Tally tally = Roll(*player, kRolls);
    EXPECT_EQ(tally.upgrades, 0);
    EXPECT_NEAR(tally.downgrades / (kRolls * 0.5), 0.5, 0.015);
}

// The downgrade factor stops at 1: uncapped, 80 / 40 would double the chance from 0.5 to 1.0.
TEST_F(DevelopmentTest, EightyYearOldDowngradesOnHalfOfDowngradeRolls) {
    engine::Random::Seed(54);
    auto player = MakePlayer(80, Potential::Elite);
    const Tally tally = Roll(*player, kRolls);
    EXPECT_EQ(tally.upgrades, 0);
    EXPECT_NEAR(tally.downgrades / (kRolls * 0.5), 0.5, 0.015);
}

TEST_F(DevelopmentTest, ChangedSkillRefreshesTheRatingAndIsNotBounded) {
    engine::Random::Seed(55);
    auto player = MakePlayer(20, Potential::Elite);
    player->SetSkills({PlayerSkill(Skill::Speed, 99), PlayerSkill(Skill::Passing, 99)});
    player->CalculateRatingForPosition();
    // 400 rolls stay below the 500 at which Roll switches players, so the changes all land on this
    // one.
    Roll(*player, 400);
    int highest = 0;
    for (const PlayerSkill& skill : player->GetSkills()) {
        highest = std::max(highest, skill.GetRatingForSkill());
    }
    EXPECT_GT(highest, 99);
    // The stored rating is read before the recalculation; the other way round, a rating left stale
    // by the rolls would go unnoticed.
    const int rating = player->GetRating();
    EXPECT_EQ(player->CalculateRatingForPosition(), rating);
}

// The test never rolls the player itself; the raised event has to reach it. At age 20 a roll
// changes a skill with chance 0.25, so about 50 of the 200 weeks should show a change.
TEST_F(DevelopmentTest, AdvanceEventRollsEveryListeningPlayer) {
    engine::Random::Seed(56);
    auto player = MakePlayer(20, Potential::Elite);
    int changes = 0;
    for (int week = 0; week < 200; ++week) {
        const int sum = SkillSum(*player);
        GameManager::OnAdvance.Raise(SeasonStage::RegularSeason, week);
        changes += SkillSum(*player) != sum ? 1 : 0;
    }
    EXPECT_GT(changes, 0);
    EXPECT_EQ(player->GetSeasonImprovement(), player->GetRating() - player->GetStartSeasonRating());
}

TEST_F(DevelopmentTest, SeasonImprovementIsZeroAfterASeasonStart) {
    auto player = MakePlayer(25, Potential::Elite);
    // Both skills weigh 0.5, so 10 points on either one raise the rating by 5.
    player->GetSkills()[0].EditRating(10);
    player->CalculateRatingForPosition();
    EXPECT_EQ(player->GetSeasonImprovement(), 5);
    player->ResetForNewSeason(0);
    EXPECT_EQ(player->GetSeasonImprovement(), 0);
}

TEST_F(DevelopmentTest, AssignedItemIsAnEntryOfAmountOne) {
    auto player = MakePlayer(25, Potential::Elite);
    // The arguments are item ID, games remaining and amount; the 3 does not carry over to the worn
    // entry.
    player->AssignItem(OwnedGameItem(4, 50, 3));
    ASSERT_EQ(player->GetEquippedItems().size(), 1u);
    EXPECT_EQ(player->GetEquippedItems()[0].GetItemID(), 4);
    EXPECT_EQ(player->GetEquippedItems()[0].GetGamesRemaining(), 50);
    EXPECT_EQ(player->GetEquippedItems()[0].GetAmountInInventory(), 1);
}

TEST_F(DevelopmentTest, ItemsAreUsedUpByTheTeamsMatches) {
    auto player = MakePlayer(25, Potential::Elite);
    player->AssignItem(OwnedGameItem(0, 1, 1));
    player->AssignItem(OwnedGameItem(1, 50, 1));

    // Teams 7 and 8 play and the player's team 1 does not, so no games are used up.
    Match otherTeams(1, 0, 7, 8);
    player->OnMatchPlayed(otherTeams);
    ASSERT_EQ(player->GetEquippedItems().size(), 2u);
    EXPECT_EQ(player->GetEquippedItems()[0].GetGamesRemaining(), 1);

    // One game takes item 0 from 1 to 0 and out of the list, and item 1 from 50 to 49.
    Match home(2, 0, 1, 8);
    player->OnMatchPlayed(home);
    ASSERT_EQ(player->GetEquippedItems().size(), 1u);
    EXPECT_EQ(player->GetEquippedItems()[0].GetItemID(), 1);

    // 48 more games, now with team 1 in the other slot, bring item 1 from 49 to 1.
    for (int game = 1; game < 49; ++game) {
        Match away(3 + game, 0, 8, 1);
        player->OnMatchPlayed(away);
    }
    ASSERT_EQ(player->GetEquippedItems().size(), 1u);
    EXPECT_EQ(player->GetEquippedItems()[0].GetGamesRemaining(), 1);
    player->DecreaseItemGames();
    EXPECT_TRUE(player->GetEquippedItems().empty());
}

TEST_F(DevelopmentTest, DecreaseDropsEntriesAtZeroOrBelow) {
    auto player = MakePlayer(25, Potential::Elite);
    // The first entry falls to -1 and is dropped; the second must still be counted down from 2 to
    // 1, although its neighbour leaves in the same pass.
    player->AssignItem(OwnedGameItem(0, 0, 1));
    player->AssignItem(OwnedGameItem(1, 2, 1));
    player->DecreaseItemGames();
    ASSERT_EQ(player->GetEquippedItems().size(), 1u);
    EXPECT_EQ(player->GetEquippedItems()[0].GetGamesRemaining(), 1);
}

TEST_F(DevelopmentTest, SkillWithoutCatalogueHasNoBoost) {
    auto player = MakePlayer(25, Potential::Elite);
    player->AssignItem(OwnedGameItem(0, 5, 1));
    EXPECT_EQ(
        player->GetRatingForSkillWithItem(PlayerSkill(Skill::Speed, 70), _scene.Context().Items()),
        70);
}

// Fills the catalogue with two items: ID 0 gives Speed +4 and Dunking +5, ID 1 gives Speed +2. The
// base class has built the scene by the time this constructor runs. A failed load is reported with
// EXPECT, since ASSERT returns early and cannot be used in a constructor.
class DevelopmentItemTest : public DevelopmentTest {
protected:
    DevelopmentItemTest() {
        _database = &_scene.Context().Items();
        const ItemFileReport report = _database->InitializeItemDatabase(
            "0,Shoes,Ruby,Runners,Speed +4,Dunking +5\n1,Sweatbands,Gold,Band,Speed +2", "items");
        EXPECT_TRUE(report.Complete()) << report.Error;
    }
    ItemDatabase* _database = nullptr;
};

TEST_F(DevelopmentItemTest, BoostsAddUpAndCountTwiceWhenWornTwice) {
    auto player = MakePlayer(25, Potential::Elite);
    const PlayerSkill speed(Skill::Speed, 99);
    EXPECT_EQ(player->GetRatingForSkillWithItem(speed, _scene.Context().Items()), 99);
    player->AssignItem(OwnedGameItem(0, 50, 1));
    EXPECT_EQ(player->GetRatingForSkillWithItem(speed, _scene.Context().Items()), 103);
    EXPECT_EQ(player->GetRatingForSkillWithItem(PlayerSkill(Skill::Dunking, 10),
                                                _scene.Context().Items()),
              15);
    EXPECT_EQ(player->GetRatingForSkillWithItem(PlayerSkill(Skill::Passing, 10),
                                                _scene.Context().Items()),
              10);
    player->AssignItem(OwnedGameItem(0, 50, 1));
    player->AssignItem(OwnedGameItem(1, 50, 1));
    // 99 + 4 + 4 + 2 = 109, as both entries of item 0 count.
    EXPECT_EQ(player->GetRatingForSkillWithItem(speed, _scene.Context().Items()), 109);
    // The stored skill itself is untouched.
    EXPECT_EQ(speed.GetRatingForSkill(), 99);
}

TEST_F(DevelopmentItemTest, UnknownItemAddsNothingAndIsReportedOnce) {
    auto player = MakePlayer(25, Potential::Elite);
    player->AssignItem(OwnedGameItem(77, 50, 1));
    player->AssignItem(OwnedGameItem(0, 50, 1));
    // Capturing starts before the first lookup, because the single warning has to cover both
    // calls.
    engine::LogCapture log;
    EXPECT_EQ(
        player->GetRatingForSkillWithItem(PlayerSkill(Skill::Speed, 50), _scene.Context().Items()),
        54);
    EXPECT_EQ(
        player->GetRatingForSkillWithItem(PlayerSkill(Skill::Speed, 50), _scene.Context().Items()),
        54);
    int warnings = 0;
    for (const engine::LogLine& line : log.Lines()) {
        warnings +=
            line.level == engine::LogLevel::Warning && line.text.find("77") != std::string::npos;
    }
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace cw
