/*
 * Checks that simulator settings are either read in full from JSON or refused with a message that
 * points to the fault. Most tests start from one valid document held as a list of lines, change or
 * drop some, and pass the joined text to LoadFromText. As each setting has a line of its own, the
 * line number expected in an error is known beforehand. The remaining tests load settings by asset
 * path and try the line lookup by itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AuthoredJson.h"
#include "sim/BasketballMatchSimulator.h"
#include "sim/SimulatorSettings.h"

namespace cw {
namespace {

// A valid settings document with one setting per line, so that each case can replace a line and
// knows its number.
std::vector<std::string> ValidLines() {
    return {
        "{",
        R"(  "_scoringRate": 1.0,)",
        R"(  "_passSuccessRate": [0.9, 1.0],)",
        R"(  "_twoPointSuccessRate": [0.3, 0.6],)",
        R"(  "_threePointSuccessRate": [0.2, 0.5],)",
        R"(  "_dunkSuccessRate": [0.5, 0.9],)",
        R"(  "_layupSuccessRate": [0.4, 0.7],)",
        R"(  "_dribbleSuccessRate": [0.9, 1.0],)",
        R"(  "_blockSuccessRate": [0.0, 0.1],)",
        R"(  "_stealSuccessRate": [0.0, 0.05],)",
        R"(  "_nextMoves": [)",
        R"(    {"_move": "Pass", "_occurencePerSecond": [[0, 1], [24, 0]]},)",
        R"(    {"_move": "Layup", "_occurencePerSecond": [[0, 0], [24, 1]]})",
        "  ]",
        "}",
    };
}

std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        // Each line gets its own newline, so index i of the list becomes line i + 1 of the text.
        text += line + "\n";
    }
    return text;
}

// The valid document with line `number` (from 1) replaced.
std::string WithLine(int number, std::string line) {
    std::vector<std::string> lines = ValidLines();
    // The number must be from 1 to 15, the length of the valid document.
    lines[static_cast<size_t>(number - 1)] = std::move(line);
    return Join(lines);
}

TEST(SimulatorSettingsTest, ReadsEveryRateAndTheMovesInOrder) {
    SimulatorSettings settings;
    std::string error;
    ASSERT_TRUE(SimulatorSettings::LoadFromText(Join(ValidLines()), "test.json", settings, error))
        << error;
    EXPECT_FLOAT_EQ(settings.scoringRate, 1.0f);
    EXPECT_FLOAT_EQ(settings.twoPointSuccessRate.x, 0.3f);
    EXPECT_FLOAT_EQ(settings.twoPointSuccessRate.y, 0.6f);
    EXPECT_FLOAT_EQ(settings.stealSuccessRate.y, 0.05f);
    ASSERT_EQ(settings.nextMoves.size(), 2u);
    EXPECT_EQ(settings.nextMoves[0].GetMove(), Move::Pass);
    // Second 12 is halfway between 1 at second 0 and 0 at second 24.
    EXPECT_FLOAT_EQ(settings.nextMoves[0].GetOddsOfMove(12.0f), 0.5f);
    EXPECT_EQ(settings.nextMoves[1].GetMove(), Move::Layup);
    // Second 30 lies past the last key, so the curve keeps its final value.
    EXPECT_FLOAT_EQ(settings.nextMoves[1].GetOddsOfMove(30.0f), 1.0f);
}

TEST(SimulatorSettingsTest, AnEmptyMoveListIsAllowed) {
    std::vector<std::string> lines = ValidLines();
    lines.erase(lines.begin() + 11, lines.begin() + 13);
    SimulatorSettings settings;
    std::string error;
    ASSERT_TRUE(SimulatorSettings::LoadFromText(Join(lines), "test.json", settings, error))
        << error;
    EXPECT_TRUE(settings.nextMoves.empty());
}

// The valid document with its move list replaced by one line.
std::string WithMovesLine(std::string line) {
    std::vector<std::string> lines = ValidLines();
    lines.resize(10);
    lines.push_back(std::move(line));
    lines.push_back("}");
    return Join(lines);
}

struct BadSettingsCase {
    const char* name;
    std::string text;
    // Fragments that must all occur in the message; the wording around them is free to change.
    std::vector<std::string> expected;
};

TEST(SimulatorSettingsTest, BadSettingsNameTheFileTheLineAndTheProblem) {
    const BadSettingsCase cases[] = {
        {"cut off",
         Join({"{", R"(  "_scoringRate": 1.0,)", R"(  "_passSuccessRate": [0.9,)"}),
         {"test.json, line 4", "not valid JSON"}},
        {"top level", "[1, 2]", {"test.json, line 1", "must be a JSON object"}},
        {"missing rate",
         WithLine(6, R"(  "_dunkSucessRate": [0.5, 0.9],)"),
         {"test.json, line 6", "_dunkSucessRate", "unknown setting"}},
        {"rate above one",
         WithLine(7, R"(  "_layupSuccessRate": [0.4, 1.5],)"),
         {"test.json, line 7", "_layupSuccessRate[1]", "between 0 and 1"}},
        {"negative rate",
         WithLine(9, R"(  "_blockSuccessRate": [-0.1, 0.1],)"),
         {"line 9", "_blockSuccessRate[0]"}},
        {"rate not a pair",
         WithLine(3, R"(  "_passSuccessRate": 0.9,)"),
         {"line 3", "_passSuccessRate", "pair of chances"}},
        {"scoring rate",
         WithLine(2, R"(  "_scoringRate": "high",)"),
         {"line 2", "_scoringRate", "must be a number"}},
        {"unknown move",
         WithLine(13, R"(    {"_move": "Hook", "_occurencePerSecond": [[0, 1]]})"),
         {"line 13", "_nextMoves[1]._move", "unknown move \"Hook\"", "TwoPointer"}},
        {"negative weight",
         WithLine(12, R"(    {"_move": "Pass", "_occurencePerSecond": [[0, 1], [24, -2]]},)"),
         {"line 12", "_nextMoves[0]._occurencePerSecond[1]", "at least 0"}},
        {"empty curve",
         WithLine(12, R"(    {"_move": "Pass", "_occurencePerSecond": []},)"),
         {"line 12", "_nextMoves[0]._occurencePerSecond", "at least one"}},
        {"bad curve key",
         WithLine(12, R"(    {"_move": "Pass", "_occurencePerSecond": [[0]]},)"),
         {"line 12", "_nextMoves[0]._occurencePerSecond", "[time, value]"}},
        {"move without curve",
         WithLine(12, R"(    {"_move": "Pass"},)"),
         {"line 12", "missing \"_occurencePerSecond\""}},
        {"moves not a list",
         WithMovesLine(R"(  "_nextMoves": {"Pass": 1})"),
         {"line 11", "_nextMoves", "must be a list"}},
    };
    for (const BadSettingsCase& c : cases) {
        SimulatorSettings settings;
        // A value that none of the documents contains, so a write to the settings during a failed
        // load would show.
        settings.scoringRate = 42.0f;
        std::string error;
        EXPECT_FALSE(SimulatorSettings::LoadFromText(c.text, "test.json", settings, error))
            << c.name;
        // Searching backwards from position 0 can match only at the very start, so this requires
        // the message to begin with the file name.
        EXPECT_EQ(error.rfind("test.json", 0), 0u) << c.name << ": " << error;
        for (const std::string& part : c.expected) {
            EXPECT_NE(error.find(part), std::string::npos) << c.name << ": " << error;
        }
        // Nothing is half-read.
        EXPECT_FLOAT_EQ(settings.scoringRate, 42.0f) << c.name;
        // The Hook case matters most here: a valid Pass move stands on the line before the faulty
        // one and must not be left behind.
        EXPECT_TRUE(settings.nextMoves.empty()) << c.name;
    }
}

TEST(SimulatorSettingsTest, AMissingSettingIsReportedOnItsObjectsLine) {
    std::vector<std::string> lines = ValidLines();
    lines.erase(lines.begin() + 4);
    SimulatorSettings settings;
    std::string error;
    EXPECT_FALSE(SimulatorSettings::LoadFromText(Join(lines), "test.json", settings, error));
    EXPECT_NE(error.find("line 1: the top level: missing \"_threePointSuccessRate\""),
              std::string::npos)
        << error;
}

TEST(SimulatorSettingsTest, TheShippedSettingsLoad) {
    std::string error;
    const auto simulator = BasketballMatchSimulator::FromAsset(error);
    ASSERT_NE(simulator, nullptr) << error;
    EXPECT_EQ(simulator->GetNextMoves().size(), 6u);
}

TEST(SimulatorSettingsTest, AMissingAssetIsNamed) {
    std::string error;
    // The second argument replaces the default asset path. A failed load returns null and leaves
    // the reason, with that path, in the error text.
    EXPECT_EQ(BasketballMatchSimulator::FromAsset(error, "Config/no_such_settings"), nullptr);
    EXPECT_NE(error.find("Config/no_such_settings"), std::string::npos) << error;
}

TEST(SimulatorSettingsTest, FindsTheLineOfAValueByItsPath) {
    const std::string text =
        "{\n  \"a\": 1,\n  \"b\": [\n    {\"c\": \"x,}\"},\n    {\"c\": [1,\n 2]}\n  ]\n}";
    EXPECT_EQ(engine::LineOfJsonValue(text, {}), 1);
    EXPECT_EQ(engine::LineOfJsonValue(text, {"a"}), 2);
    EXPECT_EQ(engine::LineOfJsonValue(text, {"b"}), 3);
    EXPECT_EQ(engine::LineOfJsonValue(text, {"b", "1", "c"}), 5);
    EXPECT_EQ(engine::LineOfJsonValue(text, {"b", "1", "c", "1"}), 6);
    // A path that leads nowhere is reported where it stops.
    EXPECT_EQ(engine::LineOfJsonValue(text, {"b", "0", "missing"}), 4);
    EXPECT_EQ(engine::LineOfJsonValue(text, {"b", "7"}), 3);
    EXPECT_EQ(engine::LineOfJsonValue(text, {"zz"}), 1);
}

}  // namespace
}  // namespace cw
