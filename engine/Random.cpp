#include "engine/Random.h"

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
