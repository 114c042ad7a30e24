#include "engine/Random.h"

#include <algorithm>
#include <bit>
#include <random>

namespace cw::engine {

namespace {

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

void FillFromSeed(uint64_t (&words)[4], uint64_t seed) {
    for (auto& word : words) {
        word = SplitMix(seed);
    }
}

uint64_t SystemSeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

}  // namespace

uint32_t Random::CountOfValuesBelow(float chance) {
    // Value() lies in [0, 1]: nothing is below 0 (nor below NaN), everything is below more than 1.
    if (!(chance > 0.0f)) {
        return 0;
    }
    if (chance > 1.0f) {
        return kUnitBitsCount;
    }
    // bits / 16777215 rounds to a float below `chance` exactly when it lies below the midpoint
    // between `chance` and the float under it, or on the midpoint when the tie goes to that
    // float (an even last mantissa bit). Both products are exact in double precision (25 and 24
    // significant bits), so the count is read off the bound without dividing; every float from
    // 0 to 1.5 has been checked against the division once.
    const uint32_t belowBits = std::bit_cast<uint32_t>(chance) - 1;
    const double midpoint =
        (static_cast<double>(std::bit_cast<float>(belowBits)) + static_cast<double>(chance)) * 0.5;
    const double bound = midpoint * 16777215.0;
    auto count = static_cast<uint64_t>(bound);
    const bool tieGoesBelow = (belowBits & 1u) == 0;
    count += static_cast<double>(count) < bound || tieGoesBelow ? 1 : 0;
    return static_cast<uint32_t>(std::min<uint64_t>(count, kUnitBitsCount));
}

Random::Generator Random::FromSeed(uint64_t seed) {
    Generator generator;
    FillFromSeed(generator._s, seed);
    return generator;
}

void Random::Seed(uint64_t seed) {
    _state = FromSeed(seed);
}

void Random::SeedFromSystem() {
    _state = SystemState();
}

Random::Generator Random::SystemState() {
    return FromSeed(SystemSeed());
}

}  // namespace cw::engine
