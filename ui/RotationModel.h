#pragma once

#include <memory>
#include <string>

#include "engine/Event.h"
#include "model/Fwd.h"

namespace cw {

class GameContext;

// What the rotation shows for a team: its players in position order, the team's minutes left to
// hand out and each position's, and what the automatic assignment does. The screen copies it
// into widgets and redraws on OnChanged.
class RotationModel {
public:
    static constexpr int kTeamMinutes = 240;

    explicit RotationModel(GameContext& context);

    // Shows the team (nothing for none) and raises OnChanged.
    void SetTeam(const TeamPtr& team);
    // Rereads the minutes after a player's bar moved and raises OnMinutesRemainingChanged (the
    // rows stay as they are); returns the minutes the player's position has left.
    int MinutesChanged(const std::string& position);
    engine::Event<> OnChanged;
    engine::Event<> OnMinutesRemainingChanged;

    bool HasTeam() const { return !_team.expired(); }
    // The roster in position order; players of one position keep their roster order.
    const PlayerList& Players() const { return _players; }
    // What the team has left of its minutes, never below none nor above the team's total.
    int MinutesRemaining() const { return _minutesRemaining; }
    const std::string& MinutesRemainingText() const { return _minutesRemainingText; }
    int PositionMinutesRemaining(const std::string& position) const;

    // How the 48 minutes of a position are worked, in one line.
    std::string PositionMinutesText() const;
    void PressAutoAssign();

private:
    void Read();
    void ReadMinutes();

    // The rules, for the automatic assignment and the line on a position's minutes.
    GameContext& _context;
    // Weak, so that a screen left over a loaded game keeps no team of the old league.
    std::weak_ptr<Team> _team;
    PlayerList _players;
    int _minutesRemaining = kTeamMinutes;
    std::string _minutesRemainingText;
};

}  // namespace cw
