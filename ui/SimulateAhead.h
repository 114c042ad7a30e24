#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/SeasonStage.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

namespace cw {

class GameContext;

// Plays the season on week after week behind one closed cover, until the stage the user asked
// for ends: each week is the same advance the week control makes, so a run leaves the league as
// the same number of presses would. It stops early only when the user asks to. The reminders the
// weeks would show are held while it runs; at its end it reminds the user once to save, when
// there is unsaved progress.
class SimulateAhead final : public engine::Component {
public:
    enum class Target { None, Playoffs, EndOfPlayoffs };
    enum class StopReason { None, Reached, Asked };

    static constexpr const char* kToPlayoffsText = "Simulate to the playoffs";
    static constexpr const char* kToEndOfPlayoffsText = "Simulate to the end of the playoffs";

    explicit SimulateAhead(GameContext& context);
    ~SimulateAhead() override;

    // The run the current stage offers: none off-season or before a team is picked.
    Target Offered() const;
    static const char* TextOf(Target target);

    // Starts the run the stage offers; nothing while one runs or none is offered.
    bool StartRun();
    // The run ends after the week being played.
    void PressStop();

    bool IsRunning() const { return _running; }
    bool IsStopAsked() const { return _stopAsked; }
    Target Running() const { return _target; }
    StopReason LastStop() const { return _lastStop; }
    int WeeksPlayed() const { return _weeksPlayed; }

    // The bar: how far the stage is, in weeks of the regular season or rounds of the playoffs.
    int Progress() const { return _progress; }
    int ProgressMaximum() const { return _progressMaximum; }
    // "Week 12 of 29 · Game 11 of 27" (the schedule's weeks and the user's games),
    // "Playoffs · Round 2 of 4 · Week 3".
    const std::string& ProgressText() const { return _progressText; }
    const std::string& TitleText() const { return _titleText; }

    // Raised when a run starts, after every week and when it ends. Static, so that screens can
    // listen before the scene has made the run's holder.
    static inline engine::Event<> OnChanged;

private:
    engine::Routine Run();
    bool TargetReached() const;
    void ReadProgress();
    int RegularSeasonWeeks() const;
    // The user's games played so far and in the whole season.
    std::pair<int, int> UserGames() const;

    GameContext& _context;
    bool _running = false;
    bool _stopAsked = false;
    Target _target = Target::None;
    StopReason _lastStop = StopReason::None;
    int _weeksPlayed = 0;
    int _progress = 0;
    int _progressMaximum = 1;
    std::string _progressText;
    std::string _titleText;
    engine::RoutineId _routine = 0;
};

}  // namespace cw
