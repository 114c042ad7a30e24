/*
 * Checks the one-line season header against a table of stage, season, week and record. The season
 * index counts from zero and is shown one higher, so 2 reads "Season 3"; the week appears only in
 * the regular season.
 */
#include <gtest/gtest.h>

#include "ui/SeasonHeader.h"

namespace cw {
namespace {

TEST(SeasonHeaderTest, NamesTheSeasonItsPartAndTheRecord) {
    const struct {
        SeasonStage stage;
        int season;
        int week;
        int wins;
        int losses;
        const char* text;
    } cases[] = {
        {SeasonStage::RegularSeason, 0, 0, 0, 0, "Season 1  ·  Week 0  ·  0-0"},
        {SeasonStage::RegularSeason, 0, 12, 8, 4, "Season 1  ·  Week 12  ·  8-4"},
        {SeasonStage::Playoffs, 2, 3, 50, 32, "Season 3  ·  Playoffs  ·  50-32"},
        {SeasonStage::OffSeason, 0, 0, 35, 47, "Season 1  ·  Off-season  ·  35-47"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SeasonHeaderText(c.stage, c.season, c.week, c.wins, c.losses), c.text);
    }
}

}  // namespace
}  // namespace cw
