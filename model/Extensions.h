#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Random.h"
#include "model/Fwd.h"

// Small operations shared across the game. Enabling and colouring buttons and snapping a scroll
// view to a child act on widgets and live with the screens.
namespace cw::Extensions {

// Short money texts: "7.3M" from 1,000,000 up, "750.0K" below, one decimal, halves to even.
// The integer version switches to millions above 999,999, the float version at 1,000,000.
std::string ConvertToMonetaryString(int number);
std::string ConvertToMonetaryString(float number);

// A per-game figure as every screen shows it: tenths rounded half to even (the money texts'
// rule), always with one decimal, so "8.0" never stands next to "8".
std::string PerGameText(float average);

// "PG" for "Point Guard", "C" for "Center": a position where a table is narrow.
std::string PositionInitials(std::string_view position);

// The media's expectation for a team's place (from 0) in the league ordered by average rating.
std::string GetMediaExpectation(int index);

// Remove the first entry with that ID; without one the list is unchanged and a warning logged.
void RemoveByPlayerID(PlayerList& players, std::string_view playerID);
void RemoveByPickID(std::vector<DraftPickPtr>& picks, std::string_view pickID);

// The decimal integer the text spells; 0 for text that is not one (callers never pass such).
int GetIntFromString(std::string_view str);

// Fisher-Yates in place; also returns a copy in the new order. The draws come from the shared
// generator, so a seeded run shuffles alike.
template <class T>
std::vector<T> Shuffle(std::vector<T>& list) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
        const int k = engine::Random::Range(0, n);
        --n;
        std::swap(list[k], list[n]);
    }
    return list;
}

}  // namespace cw::Extensions
