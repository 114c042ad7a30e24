#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "engine/AuthoredJson.h"
#include "engine/BoundedJson.h"

namespace cw::engine {
namespace {

using ::testing::HasSubstr;

std::string Nested(size_t levels, char open = '[', char close = ']') {
    return std::string(levels, open) + std::string(levels, close);
}

struct JsonCase {
    const char* name;
    std::string text;
    // The fault's line and a part of its reason; line 0 for text that parses.
    size_t line;
    const char* reason;
};

void PrintTo(const JsonCase& json, std::ostream* out) {
    *out << json.name;
}

class BoundedJsonTest : public ::testing::TestWithParam<JsonCase> {};

// Every JSON text from outside goes through one parser that refuses, with the line, what would
// later recurse too deep or be read as something it is not.
TEST_P(BoundedJsonTest, RefusesWhatCannotBeReadSafelyWithItsLine) {
    nlohmann::json parsed = "unchanged";
    const std::optional<JsonFault> fault = ParseBoundedJson(GetParam().text, parsed);
    if (GetParam().line == 0) {
        EXPECT_FALSE(fault.has_value()) << fault->reason;
        // What is accepted can be written back out and walked again.
        EXPECT_FALSE(parsed.dump().empty());
        return;
    }
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->line, GetParam().line);
    EXPECT_THAT(fault->reason, HasSubstr(GetParam().reason));
    EXPECT_EQ(parsed, "unchanged");
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BoundedJsonTest,
    ::testing::Values(
        JsonCase{"AtTheDepthLimit", Nested(kMostJsonDepth), 0, ""},
        JsonCase{"OneLevelTooDeep", "\n" + Nested(kMostJsonDepth + 1), 2, "deeper than 64 levels"},
        JsonCase{"SixtyThousandLevels", "{\"a\":\n" + Nested(60000) + "}", 2, "deeper than 64"},
        JsonCase{"DeepObjects", "{\"a\":" + Nested(100, '{', '}') + "}", 1, "deeper than 64"},
        JsonCase{"BracketsInsideTextDoNotCount", "{\"a\": \"" + std::string(200, '[') + "\\\"[\"}",
                 0, ""},
        // An escaped quote does not end the string, so the brackets after it are text.
        JsonCase{"AnEscapedQuoteKeepsTheStringOpen",
                 "{\"a\": \"\\\"" + std::string(100, '[') + "\"}", 0, ""},
        // An escaped backslash does end it before its quote: what follows nests for real, and
        // the fault is placed on the line of the bracket that goes too deep.
        JsonCase{"AnEscapedBackslashBeforeTheClosingQuote",
                 "{\"a\": \"\\\\\",\n\"b\":\n" + Nested(kMostJsonDepth) + "\n}", 3,
                 "deeper than 64 levels"},
        JsonCase{"AtTheDepthLimitUnderAKey", "{\"a\":\n" + Nested(kMostJsonDepth - 1) + "}", 0,
                 ""},
        JsonCase{"OneLevelTooDeepUnderAKey", "{\"a\":\n" + Nested(kMostJsonDepth) + "\n}", 2,
                 "deeper than 64 levels"},
        JsonCase{"NulAfterAValue", std::string("{\"a\": 1}\n\0 garbage", 18), 2, "NUL byte"},
        JsonCase{"NumberTooLarge", "{\"a\":\n1e999}", 2, "number overflow"},
        JsonCase{"CutShort", "{\"a\": [1,\n2", 2, "unexpected end of input"}),
    [](const ::testing::TestParamInfo<JsonCase>& info) { return info.param.name; });

// Authored files: a settings file nested exactly to the limit is read, one level more is not.
TEST(AuthoredJsonTest, ASettingsFileAtTheDepthLimitIsReadAndOneLevelMoreIsNot) {
    for (const auto& [levels, read] : {std::pair{kMostJsonDepth, true},
                                       std::pair{kMostJsonDepth + 1, false}}) {
        SCOPED_TRACE(levels);
        nlohmann::json out;
        std::string error;
        EXPECT_EQ(ParseAuthoredJson("{\n\"moves\": " + Nested(levels - 1) + "}", "sim.json", out,
                                    error),
                  read);
        EXPECT_EQ(error.empty(), read) << error;
    }
}

TEST(AuthoredJsonTest, ADeeplyNestedSettingsFileIsRefusedWithItsLine) {
    nlohmann::json out;
    std::string error;
    EXPECT_FALSE(ParseAuthoredJson("{\n\"moves\": " + Nested(60000) + "}", "sim.json", out, error));
    EXPECT_THAT(error, HasSubstr("sim.json, line 2: not valid JSON (the text nests deeper"));
}

}  // namespace
}  // namespace cw::engine
