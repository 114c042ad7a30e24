#pragma once

#include <cstdint>

namespace cw::engine {

// The one shared uniform generator. Integer ranges exclude the upper end, float ranges include
// both ends. It starts from system entropy; Seed makes a run repeatable.
//
// A simulated match draws thousands of numbers, so the draws are inline and work on the state
// directly; only seeding is out of line.
class Random {
public:
    // xoshiro256**: fast and small. The shared generator is one of these; a run of many draws
    // can work on a copy of it (Borrowed) that the compiler keeps in registers, where the shared
    // state is written to memory and read back around every branch that joins two paths.
    class Generator {
    public:
        uint64_t NextUInt64() {
            const uint64_t result = Rotl(_s[1] * 5, 7) * 9;
            const uint64_t t = _s[1] << 17;
            _s[2] ^= _s[0];
            _s[3] ^= _s[1];
            _s[1] ^= _s[2];
            _s[0] ^= _s[3];
            _s[2] ^= t;
            _s[3] = Rotl(_s[3], 45);
            return result;
        }

        uint32_t NextUInt32() { return static_cast<uint32_t>(NextUInt64() >> 32); }

        // The 24 random bits a Value() or a float Range() is made from; one draw.
        uint32_t UnitBits() { return NextUInt32() >> 8; }

        int Range(int minInclusive, int maxExclusive) {
            if (maxExclusive <= minInclusive) {
                return minInclusive;
            }
            const uint64_t span =
                static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
            // Multiply-shift maps 32 random bits onto the span; the bias is below 2^-32 per value.
            const uint64_t offset = (static_cast<uint64_t>(NextUInt32()) * span) >> 32;
            return static_cast<int>(static_cast<int64_t>(minInclusive) +
                                    static_cast<int64_t>(offset));
        }

        float Range(float minInclusive, float maxInclusive) {
            return RangeOfUnitBits(minInclusive, maxInclusive, UnitBits());
        }

        float Value() { return ValueOfUnitBits(UnitBits()); }

    private:
        friend class Random;
        static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
        uint64_t _s[4];
    };

    // A copy of the shared generator for a run of draws, put back when it goes away: draws made
    // through it continue the shared sequence exactly. While one is alive nothing may draw from
    // the shared generator; code that could (a listener, an observer) is called between Lend()
    // and Reclaim().
    class Borrowed : public Generator {
    public:
        Borrowed() : Generator(_state) {}
        ~Borrowed() { _state = *this; }
        Borrowed(const Borrowed&) = delete;
        Borrowed& operator=(const Borrowed&) = delete;

        void Lend() const { _state = *this; }
        void Reclaim() { static_cast<Generator&>(*this) = _state; }
    };

    static void Seed(uint64_t seed);
    static void SeedFromSystem();

    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive) {
        return _state.Range(minInclusive, maxExclusive);
    }

    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive) {
        return _state.Range(minInclusive, maxInclusive);
    }

    // Range's result for the 24 bits `bits` that UnitBits() returned.
    static float RangeOfUnitBits(float minInclusive, float maxInclusive, uint32_t bits) {
        const float t = ValueOfUnitBits(bits);
        const float result = minInclusive + (maxInclusive - minInclusive) * t;
        // Rounding in the multiply must not step outside the inclusive bounds.
        if (minInclusive <= maxInclusive) {
            return result < minInclusive ? minInclusive
                                         : (result > maxInclusive ? maxInclusive : result);
        }
        return result;
    }

    // Uniform float in [0, 1].
    static float Value() { return _state.Value(); }

    // The 24 random bits a Value() or a float Range() is made from; one draw.
    static uint32_t UnitBits() { return _state.UnitBits(); }
    static constexpr uint32_t kUnitBitsCount = 1u << 24;

    // bits / (2^24 - 1): 24 bits fill a float's mantissa, and dividing by 2^24 - 1 makes both 0
    // and 1 reachable. The quotient is bits * 2^-24 * (1 + 2^-24 + 2^-48 + ...), and for every
    // 24-bit value the exact first term plus a rounded second term a hair above bits * 2^-48
    // rounds to the very float the division gives (all 2^24 + 1 values are checked), in two
    // multiplications and an addition instead of a division: a choice among five players on
    // court waits on this.
    static constexpr float kUnitScale = 0x1p-24f;
    static constexpr float kUnitCarry = 0x1.000002p-48f;

    static float ValueOfUnitBits(uint32_t bits) {
        const auto value = static_cast<float>(bits);
        return value * kUnitScale + value * kUnitCarry;
    }

    // The number of unit bits for which Value() is below `chance`, so that
    // `UnitBits() < CountOfValuesBelow(chance)` decides exactly as `Value() < chance` for every
    // draw. The conversion of 24 bits to float is exact and the division by a positive constant
    // is rounded once, so the value never goes down as the bits go up: the draws below `chance`
    // are the bits from 0 up to some count. A test that runs often on a fixed chance compares
    // integers then.
    static uint32_t CountOfValuesBelow(float chance);

    static uint32_t NextUInt32() { return _state.NextUInt32(); }

private:
    static Generator SystemState();
    static Generator FromSeed(uint64_t seed);

    // Initialised before any later static of every file that includes this header, so even a
    // draw made while statics are set up finds a seeded state.
    static inline Generator _state = SystemState();
};

}  // namespace cw::engine
