#pragma once

#include <memory>
#include <string>

#include "engine/Event.h"
#include "model/Fwd.h"

namespace cw {

class GameContext;

// What the match preparation shows for the user's next game (a league game or a game of his
// playoff series), and what its controls do. The screen copies it into widgets and redraws on
// OnChanged.
class PrematchModel {
public:
    static constexpr const char* kLeagueGameText = "League game";
    static constexpr const char* kPlayoffGameText = "Playoff Game";
    static constexpr int kLineupSlots = 5;

    // One side of the next game; all texts empty when the league does not hold the team.
    struct Side {
        std::string logo;
        std::string name;
        std::string position;
        std::string record;
        std::string bestPlayer;
    };

    explicit PrematchModel(GameContext& context);

    // Whether the scene has the preparation screen to open.
    static bool IsAvailable(const GameContext& context);
    // Plays the doors and, behind them, opens the preparation as an overlay for the user's team.
    // The play tab's control and the screen's own operation both run this.
    static void GoToPrematchView(GameContext& context);

    // Rereads the user's team and next game and raises OnChanged. Reading never moves the
    // season or the playoffs on.
    void Refresh();
    engine::Event<> OnChanged;

    bool IsUserTeam(const TeamPtr& team) const;
    bool IsPlayoffGame() const { return _playoffGame; }
    const std::string& GameTypeText() const { return _gameTypeText; }
    const Side& Home() const { return _home; }
    const Side& Away() const { return _away; }
    // The five slots in lineup order (an empty slot is null) and the rest of the roster.
    const PlayerList& Lineup() const { return _lineup; }
    const PlayerList& Bench() const { return _bench; }
    bool CanGoToGame() const { return _lineupComplete; }

    // The warning while the user's planned minutes leave the rotation short (empty otherwise),
    // and its control, the rotation screen's auto-assignment.
    bool MinutesWarningShown() const { return !_minutesWarning.empty(); }
    const std::string& MinutesWarningText() const { return _minutesWarning; }
    void PressAutoAssignMinutes();

    void PressSelectAutomatically();
    void PressClear();
    void PressGoToGame();

    // "#3", "12 - 4", "Ann Lee (78)": the texts of a side.
    static Side SideOf(const TeamPtr& team);

private:
    void ReadLineup(const Team& team);
    void ReadNextGame();

    GameContext& _context;
    // Weak, so that a screen left open over a loaded game keeps no team of the old league.
    std::weak_ptr<Team> _team;
    bool _playoffGame = false;
    bool _lineupComplete = false;
    std::string _gameTypeText;
    Side _home;
    Side _away;
    PlayerList _lineup;
    PlayerList _bench;
    std::string _minutesWarning;
};

}  // namespace cw
