#include "offseason/ScoutingRanges.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "engine/Math.h"
#include "model/Player.h"
#include "offseason/StaffSystem.h"

namespace cw::Extensions {

namespace {

// Below this a prospect's rating is not shown at all.
constexpr float kRatingShownFrom = 0.2f;
// Scouting stops above this fraction, so from here on a prospect counts as fully scouted.
constexpr float kScoutingDisabledAbove = 0.99f;
constexpr float kFullyScouted = 1.0f;
constexpr float kRatingSpread = 10.0f;

constexpr uint32_t kFnvOffsetBasis = 2166136261u;
constexpr uint32_t kFnvPrime = 16777619u;

constexpr std::array<const char*, 5> kPotentialGrades = {"A+", "B-A", "C-B", "D-C", "F"};

// A small generator of its own for the displays (SplitMix64). The draws depend only on the
// seed, never on what the shared generator has done.
class SeededGenerator {
public:
    explicit SeededGenerator(int seed) : _state(static_cast<uint32_t>(seed)) {}

    // Uniform in [a, b] with both ends included, as the shared generator's float range.
    float Range(float a, float b) {
        constexpr float kLargest24Bit = 16777215.0f;
        const float unit = static_cast<float>(Next() >> 40) / kLargest24Bit;
        return a + (b - a) * unit;
    }

    // Uniform in [a, b) with b excluded; a when the range is empty.
    int Range(int a, int b) {
        if (b <= a) {
            return a;
        }
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
        const uint64_t offset = ((Next() >> 32) * span) >> 32;
        return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(offset));
    }

private:
    uint64_t Next() {
        uint64_t z = (_state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    uint64_t _state;
};

}  // namespace

std::string GetRatingRange(int rating, float accuracy, int seed) {
    if (accuracy < kRatingShownFrom) {
        return "?";
    }
    if (accuracy == kFullyScouted) {
        return fmt::format("{0}", rating);
    }
    const auto [low, high] = GetRatingRangeNumbers(rating, accuracy, seed);
    return fmt::format("{0} - ", low) + fmt::format("{0}", high);
}

std::pair<int, int> GetRatingRangeNumbers(int rating, float accuracy, int seed) {
    // An accuracy outside 0 to 1 would put the true rating outside its own range.
    const float spread = kRatingSpread * (1.0f - engine::Clamp01(accuracy));
    SeededGenerator generator(seed);
    const int low = rating + engine::RoundHalfEven(generator.Range(-spread, 0.0f));
    const int high = rating + engine::RoundHalfEven(generator.Range(1.0f, spread));
    return {low, high};
}

std::string GetPotentialRange(int potential, float accuracy, int seed) {
    if (accuracy <= 0.0f) {
        return "?";
    }
    // A fully scouted prospect shows his true grade, as he shows his true rating and skills.
    if (accuracy >= kFullyScouted) {
        return GetPotentialGrade(potential);
    }
    SeededGenerator generator(seed);
    const int lowerBound = engine::RoundHalfEven(-1.0f / accuracy);
    const int upperBound = engine::RoundHalfEven(accuracy);
    const int stepsWorse = generator.Range(lowerBound, upperBound);
    return GetPotentialGrade(potential - stepsWorse);
}

std::string GetPotentialGrade(int shownIndex) {
    if (shownIndex < 0 || shownIndex >= static_cast<int>(kPotentialGrades.size())) {
        return "?";
    }
    return kPotentialGrades[static_cast<size_t>(shownIndex)];
}

uint32_t Fnv1a32(std::string_view text) {
    uint32_t hash = kFnvOffsetBasis;
    for (const char c : text) {
        hash ^= static_cast<uint8_t>(c);
        hash *= kFnvPrime;
    }
    return hash;
}

int GetScoutingSeed(std::string_view fullName) {
    return static_cast<int>(Fnv1a32(fullName));
}

int GetScoutingSeed(const Player& player) {
    return GetScoutingSeed(player.GetFullName());
}

// The scout multiplies what the user's own scouting has found instead of adding to it. An
// added bonus would reveal the whole class at once with the best scout (and show every
// unscouted prospect's potential with any scout), which makes paying to scout pointless; a
// factor makes each paid step count for more and leaves an unscouted prospect hidden. Anything
// above the point where scouting stops counts as fully scouted, so a prospect who can no longer
// be scouted always shows his exact rating and skills.
float EffectiveScoutedFraction(float ownFraction, float scoutBonus) {
    const float fraction = std::max(ownFraction, 0.0f) * (1.0f + std::max(scoutBonus, 0.0f));
    return fraction > kScoutingDisabledAbove ? kFullyScouted : fraction;
}

float GetScoutBonus(const StaffSystem& staff) {
    // Without a scout the staff system reports 0, which is no bonus rather than a negative one.
    return std::max(staff.GetScoutingPercentage() - 1.0f, 0.0f);
}

}  // namespace cw::Extensions
