#pragma once

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/Fwd.h"

namespace cw {

// A season's match, as the box score screen is opened with it.
struct MatchRef {
    int season = 0;
    int matchID = -1;
};

// Two players side by side, as the comparison screen is opened with them; the second may be
// missing (the screen then offers the user's best player at the first one's position).
struct PlayerPair {
    PlayerPtr first;
    PlayerPtr second;
};

// One row of a table of the league's story: the shown texts, the value each column sorts by
// (NaN for a text column, which sorts by its text) and what a press on the row opens.
struct StoryRow {
    std::vector<std::string> cells;
    std::vector<double> values;
    PlayerPtr player;
    int teamID = -1;
    int matchID = -1;
    // The user's players and team.
    bool marked = false;
};

// The table a story screen shows: column titles and rows, and the column it is sorted by.
struct StoryTable {
    std::vector<std::string> columns;
    std::vector<StoryRow> rows;
    int sortColumn = -1;
    bool descending = true;

    static constexpr double kText = std::numeric_limits<double>::quiet_NaN();

    // Stable, so that equal values keep the order the rows were built in.
    void SortBy(int column, bool highestFirst);
};

// "12.3": a figure with one decimal.
std::string OneDecimalText(double value);

}  // namespace cw
