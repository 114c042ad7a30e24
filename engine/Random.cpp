#include "engine/Random.h"

#include <algorithm>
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
    // The rounded product is within a step or two of the count; the tests below settle it on the
    // very division Value() makes.
    const double guess = static_cast<double>(chance) * 16777215.0 + 1.0;
    auto count = std::min(static_cast<uint32_t>(guess), kUnitBitsCount);
    while (count > 0 && !(ValueOfUnitBits(count - 1) < chance)) {
        --count;
    }
    while (count < kUnitBitsCount && ValueOfUnitBits(count) < chance) {
        ++count;
    }
    return count;
}

void Random::Seed(uint64_t seed) {
    FillFromSeed(_state.s, seed);
}

void Random::SeedFromSystem() {
    _state = SystemState();
}

Random::State Random::SystemState() {
    State state{};
    FillFromSeed(state.s, SystemSeed());
    return state;
}

}  // namespace cw::engine
