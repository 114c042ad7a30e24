#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "model/Fwd.h"

namespace cw {

class GameContext;

// The user's choice of team before a game starts: from the team overview by ID, or at random.
// Each choice is announced; the game state takes it as the user's team and the set-up screen
// shows it. The last choice is kept so that a random choice never repeats it.
class TeamSelection final : public engine::SingletonComponent<TeamSelection> {
public:
    static inline engine::Event<const TeamPtr&> OnSelectedTeam;

    // The choice is made among the league's teams, reached through the start-up scene's context.
    explicit TeamSelection(GameContext& context) : _context(context) {}

    // Chooses the league's team with this team ID. An ID the league does not hold is logged and
    // changes nothing.
    void SelectTeam(int index);
    // Chooses one of the league's other teams uniformly at random.
    void SelectRandomTeam();

    int GetSelectedTeam() const { return selectedTeam; }

private:
    GameContext& _context;
    int selectedTeam = 0;
};

}  // namespace cw
