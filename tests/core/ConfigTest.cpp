/*
 * Checks how a Config is read from JSON text or a shipped asset, which faults make the load fail
 * and which only log a warning, and how ConfigManager holds the result inside a scene. Most loader
 * tests take one valid text, change a single piece of it and search the returned error for the
 * words that identify the fault. The manager tests build a whole play scene instead and compare
 * what the scene finds with what ConfigManager::Current() returns. Messages are matched by
 * fragments, so rewording an error or a log line in the loader can fail tests here.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Config.h"
#include "core/ConfigManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "support/GameSceneFixture.h"

namespace cw {
namespace {

// The order matters: entry i is compared with the position at index i of the shipped
// configuration.
const char* const kPositionNames[] = {"Point Guard", "Shooting Guard", "Small Forward",
                                      "Power Forward", "Center"};

// A small valid configuration text; tests break one piece of it at a time.
std::string ValidText(const std::string& replaceFrom = "", const std::string& replaceTo = "") {
    std::string text = R"({
  "SportsType": "Basketball",
  "PositionConfig": {
    "_sportsType": "Basketball",
    "_positions": [
      {"_positionName": "Guard", "_amountInStartingTeam": 2,
       "_positionStats": [{"_skillName": "Speed", "_skillWeightForPosition": 0.5},
                          {"_skillName": "Passing", "_skillWeightForPosition": 0.5}]}
    ]
  },
  "ScheduleGenerator": "Basketball",
  "MatchSimulator": "Basketball",
  "AverageSquadSize": 15,
  "AverageAgeInLeague": 28,
  "LeagueFile": "Data/league",
  "ItemFile": "Data/items",
  "GamesPerTeamInRegularSeason": 6,
  "SalaryCap": 1000000,
  "MinimumSalary": 1000,
  "BestOfAmountInPlayoffs": 3,
  "WeightedDraftLottery": false,
  "DraftRounds": 1,
  "PlayersPerDraftRound": 4,
  "RookieSalaryScale": [[0.0, 0.5], [1.0, 0.1]],
  "ContractLengthImpactOnTradeValue": [[0.0, 1.0], [1.0, 0.5]],
  "DistributionOfPotential": [[0.0, 0.3], [1.0, 0.0]]
})";
    // With the default empty arguments the text comes back unmodified.
    if (!replaceFrom.empty()) {
        const size_t at = text.find(replaceFrom);
        // A pattern that no longer occurs fails the test here, so editing the text above can't
        // silently turn a broken-input case into a valid one. Only the first occurrence is
        // replaced, so a pattern must be long enough to pick out the intended spot.
        EXPECT_NE(at, std::string::npos) << replaceFrom;
        if (at != std::string::npos) {
            text.replace(at, replaceFrom.size(), replaceTo);
        }
    }
    return text;
}

// Expects the load to fail and hands back the message for the caller to search. The file name
// passed in is fixed, which is why tests can look for "test.json" in the result.
std::string LoadError(const std::string& text) {
    Config config;
    std::string error;
    EXPECT_FALSE(Config::LoadFromText(text, "test.json", config, error));
    return error;
}

TEST(ConfigTest, ShippedBasketballConfigurationLoads) {
    Config config;
    std::string error;
    ASSERT_TRUE(Config::Load("Config/basketball", config, error)) << error;

    EXPECT_EQ(config.SportsType, SportsType::Basketball);
    // Fatal on mismatch, because the loop below indexes five entries.
    ASSERT_EQ(config.PositionConfig.GetPositions().size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        Position position = config.PositionConfig.GetPositions()[i];
        EXPECT_EQ(position.GetPositionName(), kPositionNames[i]);
        ASSERT_EQ(position.GetPositionStats().size(), static_cast<size_t>(kBasketballSkillCount));
        // Stats must be listed in the order of the Skill values, so that a skill's number is also
        // its index in the list.
        for (int s = 0; s < kBasketballSkillCount; ++s) {
            EXPECT_EQ(position.GetPositionStats()[static_cast<size_t>(s)].GetSkill(),
                      static_cast<Skill>(s));
        }
        // The weights are summed as floats, so the total is compared with a tolerance rather than
        // exactly.
        EXPECT_NEAR(position.GetTotalOfWeights(), 1.0f, 1e-4f) << position.GetPositionName();
    }
    // The shipped configuration names the basketball generator and simulator.
    EXPECT_NE(config.ScheduleGenerator, nullptr);
    EXPECT_NE(config.MatchSimulator, nullptr);
    EXPECT_EQ(config.LeagueFile, "Data/league");
    EXPECT_EQ(config.ItemFile, "Data/items");
    EXPECT_GE(config.GamesPerTeamInRegularSeason, 1);
    // A remainder of exactly 1 requires an odd, positive series length.
    EXPECT_EQ(config.BestOfAmountInPlayoffs % 2, 1);
    EXPECT_EQ(config.GetTotalDraftPicks(), config.DraftRounds * config.PlayersPerDraftRound);
    EXPECT_FALSE(config.RookieSalaryScale.Empty());
    EXPECT_FALSE(config.ContractLengthImpactOnTradeValue.Empty());
    EXPECT_FALSE(config.DistributionOfPotential.Empty());
}

TEST(ConfigTest, TextLoadsEveryField) {
    Config config;
    std::string error;
    ASSERT_TRUE(Config::LoadFromText(ValidText(), "test.json", config, error)) << error;
    EXPECT_EQ(config.AverageSquadSize, 15);
    EXPECT_EQ(config.AverageAgeInLeague, 28);
    EXPECT_EQ(config.GamesPerTeamInRegularSeason, 6);
    EXPECT_EQ(config.SalaryCap, 1000000);
    EXPECT_EQ(config.MinimumSalary, 1000);
    EXPECT_EQ(config.BestOfAmountInPlayoffs, 3);
    EXPECT_FALSE(config.WeightedDraftLottery);
    EXPECT_EQ(config.GetTotalDraftPicks(), 4);
    // Halfway between the points (0, 0.5) and (1, 0.1) the curve gives 0.5 + 0.5 * (0.1 - 0.5) =
    // 0.3, so this also checks linear interpolation.
    EXPECT_FLOAT_EQ(config.RookieSalaryScale.Evaluate(0.5f), 0.3f);
    const Position* guard = config.PositionConfig.GetPosition("Guard");
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(guard->GetAmountInStartingTeam(), 2);
    EXPECT_EQ(guard->GetPositionStats()[1].GetSkill(), Skill::Passing);
    EXPECT_FLOAT_EQ(guard->GetPositionStats()[1].GetSkillWeight(), 0.5f);
}

TEST(ConfigTest, MissingFieldNamesFileAndField) {
    // The trailing comma is removed with the field, so the text stays valid JSON and the failure
    // comes from the missing field, not from the parser.
    const std::string error = LoadError(ValidText("\"SalaryCap\": 1000000,", ""));
    EXPECT_NE(error.find("test.json"), std::string::npos) << error;
    EXPECT_NE(error.find("\"SalaryCap\" is missing"), std::string::npos) << error;
}

TEST(ConfigTest, WrongTypeIsReported) {
    EXPECT_NE(LoadError(ValidText("\"DraftRounds\": 1", "\"DraftRounds\": \"one\""))
                  .find("\"DraftRounds\" must be an integer"),
              std::string::npos);
    // A number with a fraction is refused rather than rounded or cut to 1.
    EXPECT_NE(LoadError(ValidText("\"DraftRounds\": 1", "\"DraftRounds\": 1.5"))
                  .find("\"DraftRounds\" must be an integer"),
              std::string::npos);
    // Zero does not count as false; the field needs a real JSON boolean.
    EXPECT_NE(LoadError(ValidText("\"WeightedDraftLottery\": false", "\"WeightedDraftLottery\": 0"))
                  .find("\"WeightedDraftLottery\""),
              std::string::npos);
    // 3000000000 is a valid JSON integer but exceeds 2147483647, the largest signed 32-bit value.
    EXPECT_NE(
        LoadError(ValidText("\"SalaryCap\": 1000000", "\"SalaryCap\": 3000000000")).find("32-bit"),
        std::string::npos);
    EXPECT_NE(LoadError(ValidText("\"LeagueFile\": \"Data/league\"", "\"LeagueFile\": 3"))
                  .find("\"LeagueFile\""),
              std::string::npos);
}

TEST(ConfigTest, BadPositionTableIsReportedWithItsPlace) {
    // The message counts from one: Passing belongs to the first position and is its second stat,
    // hence "position 1" and "stat 2".
    const std::string unknownSkill = LoadError(ValidText("\"Passing\"", "\"Juggling\""));
    EXPECT_NE(unknownSkill.find("position 1"), std::string::npos) << unknownSkill;
    EXPECT_NE(unknownSkill.find("stat 2"), std::string::npos) << unknownSkill;
    EXPECT_NE(unknownSkill.find("Juggling"), std::string::npos) << unknownSkill;

    // Both stats have the weight 0.5, but only the last one is followed by "}]", so this pattern
    // selects the second stat.
    const std::string badWeight = LoadError(
        ValidText("\"_skillWeightForPosition\": 0.5}]", "\"_skillWeightForPosition\": \"x\"}]"));
    EXPECT_NE(badWeight.find("_skillWeightForPosition"), std::string::npos) << badWeight;

    // Gives "_positions" an empty array and moves the original entries under the key "x". The JSON
    // stays well formed, so the error concerns the empty table.
    EXPECT_NE(
        LoadError(ValidText("\"_positions\": [", "\"_positions\": [],\"x\": [")).find("_positions"),
        std::string::npos);
}

TEST(ConfigTest, UnknownSportAndBadCurveAreReported) {
    EXPECT_NE(LoadError(ValidText("\"SportsType\": \"Basketball\"", "\"SportsType\": \"Curling\""))
                  .find("\"SportsType\""),
              std::string::npos);
    // The second point has lost its value, leaving one number where a pair is needed.
    EXPECT_NE(LoadError(ValidText("[[0.0, 0.5], [1.0, 0.1]]", "[[0.0, 0.5], [1.0]]"))
                  .find("\"RookieSalaryScale\" is not a curve"),
              std::string::npos);
}

TEST(ConfigTest, ValuesTheGameCannotUseAreRefused) {
    // An even series length such as 4 is refused, since it could end level.
    EXPECT_NE(LoadError(ValidText("\"BestOfAmountInPlayoffs\": 3", "\"BestOfAmountInPlayoffs\": 4"))
                  .find("odd"),
              std::string::npos);
    EXPECT_NE(LoadError(ValidText("\"GamesPerTeamInRegularSeason\": 6",
                                  "\"GamesPerTeamInRegularSeason\": 0"))
                  .find("at least 1"),
              std::string::npos);
}

TEST(ConfigTest, InvalidJsonReportsLine) {
    // The stray comma ends line 3; the parser stops on line 4.
    const std::string error = LoadError("{\n  \"SportsType\": \"Basketball\",\n  \"A\": 1,\n}\n");
    EXPECT_NE(error.find("test.json:4:"), std::string::npos) << error;
    EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
}

TEST(ConfigTest, FailedLoadLeavesTargetUnchanged) {
    Config config;
    // The text holds a cap of 1000000, so finding 42 afterwards shows that the failed load did not
    // copy over the fields it could read.
    config.SalaryCap = 42;
    std::string error;
    EXPECT_FALSE(Config::LoadFromText(ValidText("\"DraftRounds\": 1,", ""), "t", config, error));
    EXPECT_EQ(config.SalaryCap, 42);
}

TEST(ConfigTest, MissingAssetIsReported) {
    Config config;
    std::string error;
    EXPECT_FALSE(Config::Load("Config/curling", config, error));
    EXPECT_NE(error.find("Config/curling"), std::string::npos) << error;
}

TEST(ConfigTest, UnknownKeysAndOddWeightsOnlyWarn) {
    // The capture has to exist before the load, as the warnings are logged while it runs.
    engine::LogCapture log;
    Config config;
    std::string error;
    std::string text =
        ValidText("\"AverageSquadSize\": 15,", "\"AverageSquadSize\": 15, \"Extra\": 1,");
    // Finds the second weight, the one that closes the stat list, and overwrites its three
    // characters. Guard's weights then add up to 0.5 + 0.4 = 0.9, which is reported in the log but
    // does not stop the load.
    const size_t at = text.find("0.5}]");
    text.replace(at, 3, "0.4");
    ASSERT_TRUE(Config::LoadFromText(text, "test.json", config, error)) << error;
    EXPECT_TRUE(log.Contains("unknown field \"Extra\""));
    EXPECT_TRUE(log.Contains("weights of \"Guard\""));
}

TEST(ConfigTest, TotalDraftPicksIsTheProduct) {
    Config config;
    config.DraftRounds = 3;
    config.PlayersPerDraftRound = 7;
    EXPECT_EQ(config.GetTotalDraftPicks(), 21);
}

TEST(ConfigTest, BuiltConfigurationCarriesShippedSettings) {
    // The argument sets the starters per position, as the last check on Center shows; the draft
    // and salary values come with the built configuration.
    Config config = Config::WithPositions(Config::UniformBasketballPositions(2));
    EXPECT_EQ(config.GetTotalDraftPicks(), 60);
    EXPECT_EQ(config.SalaryCap, 120000000);
    ASSERT_EQ(config.PositionConfig.GetPositions().size(), 5u);
    EXPECT_EQ(config.PositionConfig.GetPositions()[4].GetPositionName(), "Center");
    EXPECT_EQ(config.PositionConfig.GetPositions()[4].GetAmountInStartingTeam(), 2);
}

TEST(ConfigManagerTest, AwakeLoadsTheShippedConfigurationAndLogsItsSport) {
    // Declared ahead of the scene so that it catches what the manager logs while the scene is
    // being set up.
    engine::LogCapture log;
    // Without a configuration of its own the scene's holder loads the shipped one.
    GameSceneOptions options = testing::PlayScene::Options(Config());
    // Options() has to be given a configuration, so it is cleared again here to make the holder
    // load its own.
    options.config.reset();
    testing::PlayScene play(std::move(options));
    ConfigManager& manager = play.Context().Configuration();
    // Compares addresses: the context and the scene must refer to the same manager object.
    EXPECT_EQ(play.Scene().Scene().Find<ConfigManager>(), &manager);
    EXPECT_TRUE(manager.GetLoadError().empty()) << manager.GetLoadError();
    EXPECT_TRUE(log.Contains("Current loaded config: Basketball"));
    EXPECT_EQ(manager.GetCurrentConfig().PositionConfig.GetPositions().size(), 5u);
}

TEST(ConfigManagerTest, SecondHolderIsDiscarded) {
    Config first = testing::PlayConfig(2, 1);
    // An unusual cap marks the first configuration, so the last check can tell whose values are
    // current.
    first.SalaryCap = 1;
    testing::PlayScene play(std::move(first));
    // Adding a second manager yields null, and the first stays both findable in the scene and
    // current.
    EXPECT_EQ(play.Scene().Scene().Add<ConfigManager>(Config()), nullptr);
    EXPECT_EQ(play.Scene().Scene().Find<ConfigManager>(), &play.Context().Configuration());
    EXPECT_EQ(ConfigManager::Current().SalaryCap, 1);
}

TEST(ConfigManagerTest, InstalledConfigurationIsHeld) {
    testing::PlayScene play(testing::PlayConfig(2, 1));
    Config custom = Config::WithPositions(Config::UniformBasketballPositions());
    custom.DraftRounds = 1;
    custom.PlayersPerDraftRound = 3;
    // Replaces the configuration on a manager that is already running; Current() must then show
    // the new one, with 1 * 3 = 3 picks.
    play.Context().Configuration().SetConfig(custom);
    EXPECT_EQ(ConfigManager::Current().GetTotalDraftPicks(), 3);
}

}  // namespace
}  // namespace cw
