#include "engine/Random.h"

#include <random>

namespace cw::engine {

namespace {

// xoshiro256**: fast and small, which matters because a simulated match draws thousands of
// numbers.
struct State {
    uint64_t s[4];
};

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

State MakeState(uint64_t seed) {
    State st{};
    for (auto& word : st.s) {
        word = SplitMix(seed);
    }
    return st;
}

uint64_t SystemSeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

State& GlobalState() {
    static State state = MakeState(SystemSeed());
    return state;
}

inline uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void Random::Seed(uint64_t seed) {
    GlobalState() = MakeState(seed);
}

void Random::SeedFromSystem() {
    GlobalState() = MakeState(SystemSeed());
}

uint64_t Random::NextUInt64() {
    auto& s = GlobalState().s;
    const uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

uint32_t Random::NextUInt32() {
    return static_cast<uint32_t>(NextUInt64() >> 32);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift maps 32 random bits onto the span; the bias is below 2^-32 per value.
    const uint64_t offset = (static_cast<uint64_t>(NextUInt32()) * span) >> 32;
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(offset));
}

float Random::Value() {
    // 24 bits fill a float's mantissa; dividing by 2^24 - 1 makes both 0 and 1 reachable.
    const uint32_t bits = NextUInt32() >> 8;
    return static_cast<float>(bits) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float t = Value();
    const float result = minInclusive + (maxInclusive - minInclusive) * t;
    // Rounding in the multiply must not step outside the inclusive bounds.
    if (minInclusive <= maxInclusive) {
        return result < minInclusive ? minInclusive
                                     : (result > maxInclusive ? maxInclusive : result);
    }
    return result;
}

}  // namespace cw::engine
