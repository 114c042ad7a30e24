/*
 * Checks the height derived from a player's ID and position: it must stay within the position's
 * bounds, repeat for the same ID and, over many IDs, reach each whole inch. A second test checks
 * how inches are written as feet and inches.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "model/PlayerHeight.h"

namespace cw {
namespace {

struct PositionCase {
    std::string_view position;
    int shortest;
    int tallest;
};

// Every position's heights stay inside its own range, cover it, and never change for one ID.
TEST(PlayerHeightTest, EachPositionHasItsOwnPlausibleRange) {
    const PositionCase cases[] = {
        {"Point Guard", 72, 77}, {"Shooting Guard", 75, 79}, {"Small Forward", 78, 81},
        {"Power Forward", 80, 83}, {"Center", 82, 86},       {"Striker", 78, 81},
    };
    for (const PositionCase& c : cases) {
        std::set<int> seen;
        // The 400 IDs are fixed texts, so a failure repeats on the next run.
        for (int i = 0; i < 400; ++i) {
            const std::string id = "P" + std::to_string(i * 7919);
            const int inches = HeightInInches(id, c.position);
            EXPECT_GE(inches, c.shortest) << c.position << " " << id;
            EXPECT_LE(inches, c.tallest) << c.position << " " << id;
            EXPECT_EQ(HeightInInches(id, c.position), inches) << "a height never changes";
            seen.insert(inches);
        }
        // Both bounds count: 72 to 77 must give six different heights.
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.tallest - c.shortest + 1)) << c.position;
    }
}

TEST(PlayerHeightTest, TextInFeetAndInches) {
    EXPECT_EQ(HeightText(72), "6'0\"");
    // 82 is 6 x 12 + 10, so the inches may take two digits.
    EXPECT_EQ(HeightText(82), "6'10\"");
    EXPECT_EQ(HeightText(86), "7'2\"");
}

}  // namespace
}  // namespace cw
