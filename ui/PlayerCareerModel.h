#pragma once

#include <string>
#include <vector>

#include "model/Fwd.h"

namespace cw {

class GameContext;

// The career tab of the player screen: one line per season he played, the rating he ended each
// season with (the season under way shows his rating now) and his points per match, for the
// charts, and his awards.
class PlayerCareerModel {
public:
    struct SeasonRow {
        int season = 0;
        std::string seasonText;
        std::string teamName;
        std::string teamLogo;
        int matches = 0;
        std::string minutes;
        std::string points;
        // Unrounded, for the points chart; 0 in a season without a match.
        float pointsPerGame = 0.0f;
        std::string assists;
        std::string rebounds;
        int rating = 0;
        std::string ratingText;
    };

    explicit PlayerCareerModel(GameContext& context);

    void SetPlayer(const PlayerPtr& player);

    // Oldest season first, as a career reads.
    const std::vector<SeasonRow>& Rows() const { return _rows; }
    // "MVP 2, Top scorer 1"; "No awards yet" without any.
    const std::string& AwardsText() const { return _awards; }

    static constexpr const char* kNoAwardsText = "No awards yet";

private:
    GameContext& _context;
    std::vector<SeasonRow> _rows;
    std::string _awards;
};

}  // namespace cw
