#pragma once

#include <string>
#include <vector>

#include "engine/Event.h"
#include "model/Fwd.h"
#include "ui/StoryTable.h"

namespace cw {

class GameContext;

// Two players side by side without the widgets: the rating and skills, this season's figures per
// match and the career's, each line with both values and which of the two is ahead.
class CompareModel {
public:
    struct Line {
        std::string title;
        std::string first;
        std::string second;
        // -1 the first is ahead, 1 the second, 0 level.
        int ahead = 0;
    };

    explicit CompareModel(GameContext& context);

    engine::Event<> OnChanged;

    // A missing second player is the user's best-rated player at the first one's position (or
    // the league's, when the first is the user's own).
    void SetPlayers(const PlayerPair& pair);
    void SetSecond(const PlayerPtr& player);
    const PlayerPtr& First() const { return _first; }
    const PlayerPtr& Second() const { return _second; }
    // The players the second may be chosen from: the league's, best rated first.
    const PlayerList& Candidates() const { return _candidates; }

    const std::string& FirstTitle() const { return _firstTitle; }
    const std::string& SecondTitle() const { return _secondTitle; }
    const std::vector<Line>& Skills() const { return _skills; }
    const std::vector<Line>& SeasonFigures() const { return _season; }
    const std::vector<Line>& CareerFigures() const { return _career; }

    void Refresh();
    void PressPlayer(bool first) const;

private:
    std::string Title(const PlayerPtr& player) const;

    GameContext& _context;
    PlayerPtr _first;
    PlayerPtr _second;
    PlayerList _candidates;
    std::string _firstTitle;
    std::string _secondTitle;
    std::vector<Line> _skills;
    std::vector<Line> _season;
    std::vector<Line> _career;
};

}  // namespace cw
