#pragma once

#include <string>

#include "engine/Event.h"
#include "ui/MatchWatch.h"

namespace cw {

class GameContext;

// The match options, opened over the match preparation by its go-to-game control: the
// force-win toggle with its price, and the two ways to play the match, simulated straight to
// the result or watched live.
class MatchOptionsModel {
public:
    static constexpr const char* kSimulateText = "Simulate";
    static constexpr const char* kWatchText = "Watch";

    struct Control {
        bool shown = true;
        bool enabled = false;
        std::string text;
    };

    explicit MatchOptionsModel(GameContext& context);

    // The screen is shown: the toggle's label with the current price, the pairing.
    void Open();

    const std::string& ForceWinText() const;
    bool ForceWinTicked() const;
    // "{away} @ {home}" of the user's next match, and "League game" or "Playoff Game".
    const std::string& MatchupText() const { return _matchup; }
    const std::string& GameTypeText() const { return _gameType; }
    Control SimulateControl() const;
    Control WatchControl() const;

    // Pays for a forced win, or gives the price back; without enough gems the store opens.
    void PressForceWin();
    // Plays the week as the play tab's simulate control does, behind the doors.
    void PressSimulate();
    // Plays the same week with the match screen following it live.
    void PressWatch();

    MatchWatch& Watch() { return _watch; }

    engine::Event<> OnChanged;

private:
    bool WeekIsRunning() const;

    GameContext& _context;
    MatchWatch _watch;
    std::string _matchup;
    std::string _gameType;
    engine::Subscription _toggleUpdated;
};

}  // namespace cw
