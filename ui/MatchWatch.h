#pragma once

#include <memory>
#include <string>

#include "engine/Event.h"
#include "sim/MatchRecording.h"

namespace cw {

class GameContext;
class MatchSimulator;

// Watching the user's next match: the week is played exactly as the simulate control plays it
// (the same routine, the same draws in the same order), with a recorder set on the simulator.
// When the match result screen opens behind the doors, the match screen opens over it with the
// recording, and the result is there once the user has seen enough.
class MatchWatch {
public:
    explicit MatchWatch(GameContext& context);
    ~MatchWatch();
    MatchWatch(const MatchWatch&) = delete;
    MatchWatch& operator=(const MatchWatch&) = delete;

    // Plays the week and records the user's match; nothing while a week is being played.
    void Start();
    bool IsRecording() const { return _recorder != nullptr; }
    // The match last recorded; null before the first.
    const MatchRecordingPtr& LastRecording() const { return _recording; }

private:
    void OnScreenOpened();
    void Stop();
    std::string TeamName(int teamID) const;

    GameContext& _context;
    std::unique_ptr<MatchRecorder> _recorder;
    std::shared_ptr<MatchSimulator> _simulator;
    engine::Subscription _screenOpened;
    MatchRecordingPtr _recording;
};

}  // namespace cw
