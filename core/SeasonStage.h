/*
 * Names the three stages of a season and turns a stage into text, with a fallback for values
 * outside the enumeration.
 */
#pragma once

#include <string_view>

namespace cw {

enum class SeasonStage { RegularSeason = 0, Playoffs = 1, OffSeason = 2 };

inline std::string_view SeasonStageName(SeasonStage stage) {
    switch (stage) {
        case SeasonStage::RegularSeason:
            return "RegularSeason";
        case SeasonStage::Playoffs:
            return "Playoffs";
        case SeasonStage::OffSeason:
            return "OffSeason";
    }
    return "Unknown";
}

}  // namespace cw
