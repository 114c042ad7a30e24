/*
 * Checks the rectangle, text size and free-or-not answer for a banner laid over areas it must not
 * cover. The text measurements are fixed formulas instead of real fonts, so each expected
 * rectangle can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/screens/BannerPlacement.h"

namespace cw::testing {
namespace {

// A banner whose text is 600 pixels on one line in the first size and 450 in the second, with
// lines 24 and 18 high and 8 pixels of padding, over a 1000x600 screen.
screens::BannerRoom Room(std::vector<QRect> keepClear) {
    screens::BannerRoom room;
    room.area = QRect(0, 0, 1000, 600);
    room.keepClear = std::move(keepClear);
    room.textSizes = 2;
    room.oneLineWidth = [](int size) { return size == 0 ? 600 : 450; };
    room.heightFor = [](int size, int width) {
        const int text = size == 0 ? 600 : 450;
        // Rounds up to whole lines: 600 pixels of text in a width of 432 give (600 + 431) / 432 =
        // 2 lines, so a height of 2 * 24 + 8 = 56.
        const int lines = (text + width - 1) / width;
        return lines * (size == 0 ? 24 : 18) + 8;
    };
    room.narrowest = 200;
    room.gap = 4;
    return room;
}

TEST(BannerPlacementTest, TheBannerTakesTheHighestFreePlaceNearestTheMiddle) {
    // In the narrow gap case 384 to 616 is free, 232 wide. The first size needs three lines there,
    // 80 high, and would run into the tabs at 70; the second needs two, 44 high, and fits.
    const struct {
        const char* name;
        std::vector<QRect> keepClear;
        QRect place;
        int textSize;
        bool clear;
    } cases[] = {
        {"nothing beneath: one line at the top", {}, QRect(200, 4, 600, 32), 0, true},
        {"beside the title, over two lines in the wider free stretch",
         {QRect(0, 0, 160, 60), QRect(440, 10, 120, 40)}, QRect(564, 4, 432, 56), 0, true},
        {"a row of tabs across the top: just below it",
         {QRect(0, 0, 1000, 100)}, QRect(200, 104, 600, 32), 0, true},
        {"a narrow gap above the tabs: the smaller text",
         {QRect(0, 0, 380, 60), QRect(620, 0, 380, 60), QRect(0, 70, 1000, 30)},
         QRect(384, 4, 232, 44), 1, true},
        {"no free place: the top, said so", {QRect(0, 0, 1000, 600)}, QRect(200, 4, 600, 32), 0,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const screens::BannerRoom room = Room(c.keepClear);
        const screens::BannerPlace place = screens::PlaceBanner(room);
        EXPECT_EQ(place.rect, c.place);
        EXPECT_EQ(place.textSize, c.textSize);
        EXPECT_EQ(place.clear, c.clear);
        // The case without a free place overlaps its kept area by design, so it is left out here.
        if (place.clear) {
            for (const QRect& kept : c.keepClear) {
                EXPECT_FALSE(place.rect.intersects(kept.adjusted(-3, -3, 3, 3)));
            }
        }
    }
}

}  // namespace
}  // namespace cw::testing
