/*
 * Checks the helpers that turn a fault in a JSON text into a message, from offset to line and
 * column and from key path to field name. The last two tests read finished messages, one for a
 * value that parses but is refused and one for text that does not parse.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/AuthoredJson.h"

namespace cw::testing {
namespace {

// Every JSON reader names a fault's place through these, so a save, a cloud record and a
// settings file report it alike.
TEST(AuthoredJsonTest, APlaceIsTheLineAndColumnOfTheOffset) {
    const std::string text = "{\n  \"a\": 1,\n  \"b\": x\n}";
    const struct {
        size_t offset;
        int line;
        int column;
    } cases[] = {{0, 1, 1}, {1, 1, 2}, {2, 2, 1}, {4, 2, 3}, {17, 3, 6}, {999, 4, 2}};
    for (const auto& c : cases) {
        const engine::TextPlace place = engine::PlaceOf(text, c.offset);
        EXPECT_EQ(place.line, c.line) << c.offset;
        EXPECT_EQ(place.column, c.column) << c.offset;
        EXPECT_EQ(engine::LineOf(text, c.offset), c.line) << c.offset;
    }
}

TEST(AuthoredJsonTest, AFieldIsNamedByItsKeysAndIndices) {
    EXPECT_EQ(engine::JsonPathText({}), "the top level");
    EXPECT_EQ(engine::JsonPathText({"_nextMoves", "2", "_move"}), "_nextMoves[2]._move");
    EXPECT_EQ(engine::JsonPathText(engine::JsonChild({"rates"}, "0")), "rates[0]");
}

TEST(AuthoredJsonTest, AValueThatMakesNoSenseIsReportedWithFileLineAndField) {
    const std::string text = "{\n  \"speed\": [\n    1,\n    -2\n  ]\n}";
    EXPECT_EQ(engine::AuthoredValueError(text, "balls.json", {"speed", "1"}, "must be positive"),
              "balls.json, line 4: speed[1]: must be positive");
}

TEST(AuthoredJsonTest, ASyntaxFaultIsReportedOnItsLine) {
    nlohmann::json value;
    std::string error;
    EXPECT_FALSE(engine::ParseAuthoredJson("{\n  \"a\": 1,\n  oops\n}", "x.json", value, error));
    // rfind with position 0 matches only at the start, so the parser's own detail may follow.
    EXPECT_EQ(error.rfind("x.json, line 3: not valid JSON", 0), 0u) << error;
}

}  // namespace
}  // namespace cw::testing
