#pragma once

#include <string>

namespace cw {

// Makes the IDs of players and draft picks: a random (version 4) GUID in its 36-character text
// form, lowercase hexadecimal in groups of 8, 4, 4, 4 and 12. The digits come from the shared
// generator, so a seeded run makes the same IDs.
class RandomIDGenerator {
public:
    static std::string GenerateRandomID();
};

}  // namespace cw
