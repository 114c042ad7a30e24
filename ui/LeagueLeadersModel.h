#pragma once

#include <string>
#include <vector>

#include "model/Fwd.h"

namespace cw {

class GameContext;

// The league tab's leader lists without their widgets: top scorers, assisters and rebounders
// and the MVP race, three rows each. Once the regular season is over they stay the regular
// season's (the playoffs' games are left out), so that they read the same figures as the
// awards the history gave when the regular season ended.
class LeagueLeadersModel {
public:
    static constexpr int kLeaderRows = 3;

    struct Row {
        // "Full Name - <color=#FF9900>Team Name"
        std::string title;
        // Means per game: one for a stat list; points, assists, rebounds for the MVP race.
        std::vector<float> values;
        PlayerPtr player;
    };

    explicit LeagueLeadersModel(GameContext& context) : _context(context) {}

    void Refresh();

    const std::vector<Row>& TopScorers() const { return _scorers; }
    const std::vector<Row>& TopAssisters() const { return _assisters; }
    const std::vector<Row>& TopRebounders() const { return _rebounders; }
    const std::vector<Row>& MVPRace() const { return _mvp; }
    // Whether the lists leave the playoffs out.
    bool RegularSeasonOnly() const { return _regularSeasonOnly; }

private:
    GameContext& _context;
    std::vector<Row> _scorers;
    std::vector<Row> _assisters;
    std::vector<Row> _rebounders;
    std::vector<Row> _mvp;
    bool _regularSeasonOnly = false;
};

}  // namespace cw
