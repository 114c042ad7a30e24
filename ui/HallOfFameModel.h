#pragma once

#include <string>

#include "engine/Event.h"
#include "ui/StoryTable.h"

namespace cw {

class GameContext;

// The hall of fame without its widgets: the retired players whose careers qualify by the
// chronicle's rule (LeagueChronicle::QualifiesForHallOfFame), most career points first, each
// with his career line and honours.
class HallOfFameModel {
public:
    explicit HallOfFameModel(GameContext& context);

    engine::Event<> OnChanged;

    void Refresh();
    // Player, position, seasons, games, points, rebounds, assists, points per game, honours.
    const StoryTable& Table() const { return _table; }
    // The rule, as the screen states it.
    static std::string RuleText();
    static constexpr const char* kEmptyText = "No retired player has qualified yet.";
    static constexpr int kPointsColumn = 4;

private:
    GameContext& _context;
    StoryTable _table;
};

// "MVP 2, First team 3"; empty without honours.
std::string HonoursText(const struct CareerHonours& honours);

}  // namespace cw
