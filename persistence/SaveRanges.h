#pragma once

#include <cstdint>
#include <string_view>

namespace cw::save {

// The values a saved whole number may take. A save is refused when one lies outside: the game
// adds, multiplies and counts on with these numbers season after season, and a value near the
// ends of its type would overflow there, long after the load.
struct SavedRange {
    int64_t lowest;
    int64_t highest;
};

// The range of a saved field by its name (the same name means the same kind of number in every
// record that has it), or nullptr for a field without one. A list of numbers takes its field's
// range for every element. A field added to a record later gets its range by one more row in
// the table.
const SavedRange* FindSavedRange(std::string_view fieldName);

}  // namespace cw::save
