/*
 * Plays the user's week with a recorder observing the simulator, then opens the match screen over
 * the result. Start sets up the recorder and the subscription and advances the game;
 * OnScreenOpened ends the session once the result or the main menu is the top screen. The recorder
 * doubles as the recording flag, so a new Start does nothing until Stop has cleared it.
 */
#include "ui/MatchWatch.h"

#include "core/ConfigManager.h"
#include "core/GameContext.h"
#include "core/GameManager.h"
#include "core/MatchSimulator.h"
#include "engine/Log.h"
#include "model/Team.h"
#include "season/LeagueSystem.h"
#include "ui/Navigation.h"
#include "ui/TransitionAnimation.h"

namespace cw {

MatchWatch::MatchWatch(GameContext& context) : _context(context) {}

MatchWatch::~MatchWatch() {
    Stop();
}

void MatchWatch::Start() {
    if (IsRecording() || _context.League().IsSimulating() ||
        _context.Transition().IsTransitionRunning()) {
        return;
    }
    const TeamPtr user = _context.UserTeam();
    // Kept until Stop, so that the observer is removed from the same simulator it was set on.
    _simulator = _context.Configuration().GetCurrentConfig().MatchSimulator;
    if (user == nullptr || _simulator == nullptr) {
        engine::Log::Warning("There is no match of the user's team to watch");
        return;
    }
    _recorder = std::make_unique<MatchRecorder>(user->GetTeamID());
    _simulator->SetObserver(_recorder.get());
    _screenOpened = Navigation::OnNewScreenOpened.Subscribe([this] { OnScreenOpened(); });
    // Comes last: a possession played or a screen opened before the recorder and the subscription
    // are in place would be missed.
    _context.Game().Advance();
}

void MatchWatch::OnScreenOpened() {
    const ui::Canvas* top = _context.Navigator().GetTopCanvas();
    if (top == nullptr || !top->GetKey().has_value()) {
        return;
    }
    const CanvasKey key = *top->GetKey();
    if (key != CanvasKey::MatchResult && key != CanvasKey::MainMenu) {
        return;
    }
    // The week has been played: the result (or, without a match, the menu) is opening.
    MatchRecordingPtr recording;
    if (key == CanvasKey::MatchResult) {
        recording = _recorder->Finish(TeamName(_recorder->GetHomeTeamID()),
                                      TeamName(_recorder->GetAwayTeamID()));
    }
    // Stop destroys the recorder, so Finish has to come before it. It also clears the subscription
    // before GoToScreen below raises OnNewScreenOpened again.
    Stop();
    if (recording == nullptr) {
        return;
    }
    _recording = std::move(recording);
    _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Match, _recording);
}

std::string MatchWatch::TeamName(int teamID) const {
    const TeamPtr team = _context.League().GetTeam(teamID);
    return team != nullptr ? team->GetTeamName() : std::string();
}

void MatchWatch::Stop() {
    // The simulator was given a raw pointer, so it is detached before the recorder is destroyed.
    if (_simulator != nullptr) {
        _simulator->SetObserver(nullptr);
    }
    _simulator = nullptr;
    _recorder = nullptr;
    _screenOpened = {};
}

}  // namespace cw
