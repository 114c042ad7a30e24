#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/Config.h"
#include "core/ConfigManager.h"
#include "core/PositionConfig.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "model/Contract.h"
#include "model/Player.h"
#include "model/PlayerSeason.h"
#include "model/PlayerSkill.h"
#include "model/Skill.h"
#include "model/Team.h"
#include "offseason/DraftClass.h"
#include "offseason/DraftTestSupport.h"

namespace cw {
namespace {

using draft_testing::DraftConfig;

// A headless game under the configuration a class reads; one scene at a time.
class DraftClassTest : public ::testing::Test {
protected:
    void UseConfig(Config config) {
        play.reset();
        play = std::make_unique<testing::PlayScene>(std::move(config));
    }

    // A prospect of the first configured position whose skills are all `rating`, so that the
    // uniform positions rate him exactly `rating`.
    PlayerPtr Prospect(int rating, Potential potential = Potential::Elite) {
        const Position& position = play->Context()
                                       .Configuration()
                                       .GetCurrentConfig()
                                       .PositionConfig.GetPositions()
                                       .front();
        auto prospect = std::make_shared<Player>(kDraftProspect, "Pro", std::to_string(rating),
                                                 position, rating);
        std::vector<PlayerSkill> skills;
        for (const PlayerSkill& skill : prospect->GetSkills()) {
            skills.emplace_back(skill.GetSkill(), rating);
        }
        prospect->SetSkills(std::move(skills));
        prospect->AssignPotential(potential);
        prospect->CalculateRatingForPosition();
        return prospect;
    }

    std::unique_ptr<testing::PlayScene> play;
};

// --- Size and strength ---

struct SizeCase {
    int rounds;
    int picksPerRound;
    size_t prospects;
};

class DraftClassSizeTest : public DraftClassTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(DraftClassSizeTest, HoldsHalfAgainAsManyProspectsAsPicksRoundedHalfToEven) {
    Config config = DraftConfig();
    config.DraftRounds = GetParam().rounds;
    config.PlayersPerDraftRound = GetParam().picksPerRound;
    UseConfig(std::move(config));
    const DraftClass draftClass(60);
    EXPECT_EQ(draftClass.GetPlayers().size(), GetParam().prospects);
    for (const PlayerPtr& prospect : draftClass.GetPlayers()) {
        EXPECT_EQ(prospect->GetTeamID(), -1);
        EXPECT_FLOAT_EQ(prospect->GetPercentageScouted(), 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, DraftClassSizeTest,
                         ::testing::Values(SizeCase{2, 30, 90}, SizeCase{1, 5, 8},
                                           SizeCase{1, 3, 4}, SizeCase{0, 30, 0}));

// One position whose rating is its single key skill, which lands within 3.5 % of the rating the
// class drew for the prospect; so the prospects' ratings show where the draws were bounded.
Config KeySkillConfig() {
    Position keyed("Keyed", 1,
                   {PositionStat(Skill::Speed, 1.0f), PositionStat(Skill::Passing, 0.0f)});
    return Config::WithPositions(PositionConfig(SportsType::Basketball, {keyed}));
}

struct StrengthCase {
    int strength;
    // The prospects' ratings lie in [lowest, highest]; at least `shareAtBound` of them within
    // 3.5 % of the bound that the draws were pushed onto.
    int lowest;
    int highest;
    int boundRating;
    float shareAtBound;
};

class DraftClassStrengthTest : public DraftClassTest,
                               public ::testing::WithParamInterface<StrengthCase> {};

TEST_P(DraftClassStrengthTest, DrawnRatingsAreCappedAt80AndRaisedTo30) {
    UseConfig(KeySkillConfig());
    const StrengthCase& c = GetParam();
    engine::Random::Seed(21);
    int atBound = 0;
    int total = 0;
    for (int round = 0; round < 5; ++round) {
        const DraftClass draftClass(c.strength);
        for (const PlayerPtr& prospect : draftClass.GetPlayers()) {
            const int rating = prospect->GetRating();
            EXPECT_GE(rating, c.lowest);
            EXPECT_LE(rating, c.highest);
            atBound += std::abs(rating - c.boundRating) <= 3 ? 1 : 0;
            ++total;
        }
    }
    // Half of the draws of a weak class fall at or below 30, two fifths of a strong one above 80.
    EXPECT_GE(static_cast<float>(atBound) / static_cast<float>(total), c.shareAtBound);
}

INSTANTIATE_TEST_SUITE_P(Strengths, DraftClassStrengthTest,
                         ::testing::Values(
                             // Draws 0..59 raised to 30: ratings 29 (30 x 0.965) to 61.
                             StrengthCase{40, 29, 61, 30, 0.45f},
                             // Draws 44..103 capped at 80: ratings 42 to 83 (80 x 1.035).
                             StrengthCase{84, 42, 83, 80, 0.35f}));

// --- Ranking ---

TEST_F(DraftClassTest, RankingNeverPutsAProspectWorthHalfAgainAsMuchBehindAnother) {
    UseConfig(DraftConfig());
    engine::Random::Seed(5);
    const DraftClass draftClass(70);
    const PlayerList& ranked = draftClass.GetPlayers();
    ASSERT_EQ(ranked.size(), 90u);
    // Each value is scaled by a factor of 0.8 to 1.2, so a later prospect can be worth at most
    // 1.5 times an earlier one.
    bool orderDiffersFromTradeValues = false;
    for (size_t i = 0; i < ranked.size(); ++i) {
        for (size_t j = i + 1; j < ranked.size(); ++j) {
            EXPECT_LE(ranked[j]->GetTradeValue(),
                      1.5f * static_cast<float>(ranked[i]->GetTradeValue()))
                << i << " before " << j;
            orderDiffersFromTradeValues |= ranked[j]->GetTradeValue() > ranked[i]->GetTradeValue();
        }
    }
    EXPECT_TRUE(orderDiffersFromTradeValues) << "the ranking factor is not applied";
}

TEST_F(DraftClassTest, FactorDecidesBetweenCloseProspectsButNotDistantOnes) {
    UseConfig(DraftConfig());
    std::set<std::string> closeLeaders;
    for (int seed = 0; seed < 40; ++seed) {
        engine::Random::Seed(static_cast<uint64_t>(seed));
        const PlayerPtr weaker = Prospect(50);
        const PlayerPtr stronger = Prospect(60);
        const PlayerPtr close = Prospect(51);
        // Rated 60 a prospect is worth 1.73 times one rated 50: no factor can reverse that.
        const DraftClass distant(PlayerList{weaker, stronger});
        EXPECT_EQ(distant.GetPlayers().front(), stronger);
        const DraftClass near(PlayerList{weaker, close});
        closeLeaders.insert(near.GetPlayers().front()->GetLastName());
    }
    EXPECT_THAT(closeLeaders, ::testing::UnorderedElementsAre("50", "51"));
}

TEST_F(DraftClassTest, RankingRecomputesTheCachedTradeValue) {
    UseConfig(DraftConfig());
    // The value a prospect caches at creation predates his skills' final values and his
    // potential; ranking by it would rank a stale figure.
    const PlayerPtr prospect = Prospect(60, Potential::Filler);
    const int stale = prospect->GetTradeValue();
    const DraftClass draftClass(PlayerList{prospect});
    EXPECT_NE(prospect->GetTradeValue(), stale);
    EXPECT_EQ(prospect->GetTradeValue(), prospect->CalculateTradeValue());
}

// --- Picking ---

class DraftClassPickTest : public DraftClassTest {
protected:
    DraftClassPickTest() {
        UseConfig(DraftConfig());
        team = std::make_shared<Team>(4, "Pickers", 60, PlayerList{});
        prospects = {Prospect(70), Prospect(40), Prospect(30)};
        draftClass = std::make_unique<DraftClass>(prospects);
    }

    std::vector<std::string> RankedNames() const {
        std::vector<std::string> names;
        for (const PlayerPtr& prospect : draftClass->GetPlayers()) {
            names.push_back(prospect->GetLastName());
        }
        return names;
    }

    TeamPtr team;
    PlayerList prospects;
    std::unique_ptr<DraftClass> draftClass;
};

TEST_F(DraftClassPickTest, PickByPlaceJoinsTheTeamWithARookieContractForThePick) {
    ASSERT_THAT(RankedNames(), ::testing::ElementsAre("70", "40", "30"));
    const PlayerPtr picked = draftClass->PickPlayerAtID(1, team, 33);
    ASSERT_EQ(picked, prospects[1]);
    EXPECT_THAT(RankedNames(), ::testing::ElementsAre("70", "30"));
    EXPECT_EQ(picked->GetTeamID(), 4);
    EXPECT_EQ(picked->GetContract().GetYearsOnContract(), 2);
    EXPECT_EQ(picked->GetContract().GetYearlySalary(), Contract::RookieSalaryForPick(33));
    ASSERT_EQ(picked->GetSeasonStats().size(), 1u);
    EXPECT_THAT(team->GetPlayersFromTeam(), ::testing::ElementsAre(picked));
}

TEST_F(DraftClassPickTest, PickOfAChosenProspectKeepsTheOthersInOrder) {
    EXPECT_TRUE(draftClass->PickPlayer(prospects[0], team, 0));
    EXPECT_THAT(RankedNames(), ::testing::ElementsAre("40", "30"));
    EXPECT_EQ(prospects[0]->GetContract().GetYearlySalary(), Contract::RookieSalaryForPick(0));
    EXPECT_FALSE(draftClass->Contains(prospects[0]));
}

TEST_F(DraftClassPickTest, PicksThatCannotBeMadeChangeNothing) {
    engine::LogCapture log;
    EXPECT_EQ(draftClass->PickPlayerAtID(3, team, 0), nullptr);
    EXPECT_EQ(draftClass->PickPlayerAtID(-1, team, 0), nullptr);
    EXPECT_EQ(draftClass->PickPlayerAtID(0, nullptr, 0), nullptr);
    const PlayerPtr outsider = Prospect(55);
    EXPECT_FALSE(draftClass->PickPlayer(outsider, team, 0));
    EXPECT_TRUE(log.Contains("No player found with id " + outsider->GetPlayerID()));
    EXPECT_FALSE(draftClass->PickPlayer(prospects[0], nullptr, 0));
    EXPECT_THAT(RankedNames(), ::testing::ElementsAre("70", "40", "30"));
    EXPECT_TRUE(team->GetPlayersFromTeam().empty());
    EXPECT_EQ(outsider->GetTeamID(), -1);
}

}  // namespace
}  // namespace cw
