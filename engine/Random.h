#pragma once

#include <cstdint>

namespace cw::engine {

// The one shared uniform generator. Integer ranges exclude the upper end, float ranges include
// both ends. It starts from system entropy; Seed makes a run repeatable.
class Random {
public:
    static void Seed(uint64_t seed);
    static void SeedFromSystem();

    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1].
    static float Value();
    static uint32_t NextUInt32();

private:
    static uint64_t NextUInt64();
};

}  // namespace cw::engine
