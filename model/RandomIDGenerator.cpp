/*
 * Draws four 32-bit words from the shared random generator, marks the 16 resulting bytes as a
 * version 4 GUID and writes them out as hexadecimal text.
 */
#include "model/RandomIDGenerator.h"

#include <array>
#include <cstdint>

#include "engine/Random.h"

namespace cw {

std::string RandomIDGenerator::GenerateRandomID() {
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); i += 4) {
        const uint32_t word = engine::Random::NextUInt32();
        for (size_t j = 0; j < 4; ++j) {
            // The low byte goes first, so the word 0x11223344 is stored as 44, 33, 22, 11.
            bytes[i + j] = static_cast<uint8_t>(word >> (8 * j));
        }
    }
    // Version 4 (random) and the RFC 4122 variant, as a freshly made GUID carries.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
    // Whatever was drawn, this byte's first digit becomes 8, 9, a or b.
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);

    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    id.reserve(36);
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            id.push_back('-');
        }
        id.push_back(kHex[bytes[i] >> 4]);
        id.push_back(kHex[bytes[i] & 0x0F]);
    }
    return id;
}

}  // namespace cw
