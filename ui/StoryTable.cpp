/*
 * Sorts a table's rows by one column, by number or by cell text, and formats figures with one
 * decimal.
 */
#include "ui/StoryTable.h"

#include <algorithm>
#include <fmt/format.h>

namespace cw {

void StoryTable::SortBy(int column, bool highestFirst) {
    // An unknown column leaves the rows and the remembered sort untouched.
    if (column < 0 || column >= static_cast<int>(columns.size())) {
        return;
    }
    sortColumn = column;
    descending = highestFirst;
    const auto at = static_cast<size_t>(column);
    std::stable_sort(rows.begin(), rows.end(), [at, highestFirst](const StoryRow& a, const StoryRow& b) {
        const double x = at < a.values.size() ? a.values[at] : kText;
        const double y = at < b.values.size() ? b.values[at] : kText;
        // One NaN is enough to compare texts, so a column should be all text or all numbers; a
        // mixture has no consistent order for stable_sort.
        if (std::isnan(x) || std::isnan(y)) {
            const std::string& s = at < a.cells.size() ? a.cells[at] : std::string();
            const std::string& t = at < b.cells.size() ? b.cells[at] : std::string();
            return highestFirst ? t < s : s < t;
        }
        return highestFirst ? x > y : x < y;
    });
}

std::string OneDecimalText(double value) {
    return fmt::format("{:.1f}", value);
}

}  // namespace cw
