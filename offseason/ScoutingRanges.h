#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace cw {
class Player;
class StaffSystem;
}

// How the draft screens show a prospect who is only partly scouted: his rating as a range and
// his potential as a grade that may be worse than the truth. These belong to the shared
// Extensions collection; they live beside the draft because only the draft screens use them.
//
// Each display draws from its own generator seeded with the prospect's name hash, never from the
// shared one: a redraw of the same prospect at the same accuracy shows the same texts, and
// drawing a screen leaves the game's random sequence untouched.
namespace cw::Extensions {

// "?" below an accuracy of 0.2, the true rating at exactly 1.0, otherwise "{low} - {high}".
std::string GetRatingRange(int rating, float accuracy, int seed);
// (low, high) around the rating: low up to 10 x (1 - accuracy) below it, high 1 up to
// 10 x (1 - accuracy) above it (both rounded half to even), so the range holds the truth.
std::pair<int, int> GetRatingRangeNumbers(int rating, float accuracy, int seed);
// The grade of a potential (0 Elite ... 4 Filler) as the scouting shows it: "?" at accuracy 0,
// the true grade when fully scouted, otherwise a grade drawn up to 1 / accuracy steps worse;
// a shown index beyond "F" reads "?".
std::string GetPotentialRange(int potential, float accuracy, int seed);
// The text of a potential index: "A+", "B-A", "C-B", "D-C", "F"; "?" for any other index.
std::string GetPotentialGrade(int shownIndex);

// The 32-bit FNV-1a hash of the text, as the int the displays are seeded with. It depends only
// on the bytes, so a name gives the same seed in every run and on every machine.
uint32_t Fnv1a32(std::string_view text);
int GetScoutingSeed(std::string_view fullName);
// The seed of a prospect: the hash of his full name.
int GetScoutingSeed(const Player& player);

// The fraction the draft screens show a prospect with: his own scouted fraction multiplied by
// one plus the hired scout's bonus, capped at 1. See EffectiveScoutedFraction in the source for
// why. The own fraction is only read.
float EffectiveScoutedFraction(float ownFraction, float scoutBonus);
// The hired scout's bonus: the staff system's scouting value minus 1, and 0 without a scout.
float GetScoutBonus(const StaffSystem& staff);

}  // namespace cw::Extensions
