#pragma once

#include <string>

#include "engine/Event.h"
#include "season/ChronicleData.h"
#include "ui/StoryTable.h"

namespace cw {

class GameContext;

// The box score of any played match, of the season under way or a finished one, read from the
// match records the players keep. A player who has left the league since took his records with
// him: his side's remaining points are shown on one line, so the columns still add up to the
// score.
class BoxScoreModel {
public:
    explicit BoxScoreModel(GameContext& context);

    engine::Event<> OnChanged;

    void SetMatch(const MatchRef& match);
    bool Found() const { return _found; }
    // "Season 3, week 12"; "Season 3, Final"
    const std::string& Title() const { return _title; }
    const ArchivedMatch& Match() const { return _match; }
    const std::string& HomeName() const { return _homeName; }
    const std::string& AwayName() const { return _awayName; }
    // One row per player (most minutes first), then "Totals", then, when some players have left
    // the league, "Players who have left".
    const StoryTable& Home() const { return _home; }
    const StoryTable& Away() const { return _away; }

    static constexpr const char* kLeftText = "Players who have left";
    static constexpr const char* kNotFoundText = "This match is not in the save.";
    // Column index of the points.
    static constexpr int kPointsColumn = 2;

    void PressRow(const StoryRow& row) const;

private:
    GameContext& _context;
    bool _found = false;
    std::string _title;
    ArchivedMatch _match;
    std::string _homeName;
    std::string _awayName;
    StoryTable _home;
    StoryTable _away;
};

}  // namespace cw
