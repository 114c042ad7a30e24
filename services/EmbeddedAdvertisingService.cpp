/*
 * Plays the part of an advert service inside the game, with a countdown in place of a video.
 * Requests are posted to the scene and checked only when the post runs, so they see the state of
 * that moment. A unit must be loaded after initialization and before it is shown, and one show at
 * a time runs from StartShow to EndShow, whether it ends by countdown, skip or interruption.
 */
#include "services/EmbeddedAdvertisingService.h"

#include <algorithm>
#include <utility>

namespace cw {

EmbeddedAdvertisingService::EmbeddedAdvertisingService(engine::Scene& scene, float countdownSeconds)
    : _scene(scene), _countdownSeconds(std::max(countdownSeconds, 0.0f)) {}

void EmbeddedAdvertisingService::Initialize(const std::string& gameId, bool testMode,
                                            AdsInitializationListener* listener) {
    // The strings are captured by value because the caller's references may be gone when the post
    // runs.
    _scene.Post([this, gameId, testMode, listener] {
        if (gameId.empty()) {
            listener->OnInitializationFailed(AdsInitializationError::InvalidArgument,
                                             "no game identifier was given");
            return;
        }
        _gameId = gameId;
        _testMode = testMode;
        _initialized = true;
        listener->OnInitializationComplete();
    });
}

void EmbeddedAdvertisingService::Load(const std::string& adUnitId, AdsLoadListener* listener) {
    _scene.Post([this, adUnitId, listener] {
        if (!_initialized) {
            listener->OnAdFailedToLoad(adUnitId, AdsLoadError::Initialization,
                                       "the advertising service is not initialized");
            return;
        }
        if (adUnitId.empty()) {
            listener->OnAdFailedToLoad(adUnitId, AdsLoadError::InvalidArgument,
                                       "no advert unit was given");
            return;
        }
        _loaded.insert(adUnitId);
        listener->OnAdLoaded(adUnitId);
    });
}

void EmbeddedAdvertisingService::Show(const std::string& adUnitId, AdsShowListener* listener) {
    _scene.Post([this, adUnitId, listener] {
        if (!_initialized) {
            listener->OnShowFailure(adUnitId, AdsShowError::NotInitialized,
                                    "the advertising service is not initialized");
            return;
        }
        // Tested inside the post, so of two shows requested in the same frame the second finds the
        // first one running and fails.
        if (_showing) {
            listener->OnShowFailure(adUnitId, AdsShowError::AlreadyShowing,
                                    "an advert is already being shown");
            return;
        }
        if (!IsLoaded(adUnitId)) {
            listener->OnShowFailure(adUnitId, AdsShowError::NotReady,
                                    "no advert of this unit is loaded");
            return;
        }
        StartShow(adUnitId, listener);
    });
}

float EmbeddedAdvertisingService::SecondsLeft() const {
    // Clamped because the clock can pass the end time before the countdown's callback has run.
    return _showing ? std::max(_showEndsAt - _scene.Time(), 0.0f) : 0.0f;
}

void EmbeddedAdvertisingService::Click() {
    if (!_showing) {
        return;
    }
    // Listener and unit are copied now, since the show may end and clear both members before the
    // post runs.
    _scene.Post([listener = _showListener, unit = _showingUnit] { listener->OnShowClick(unit); });
}

void EmbeddedAdvertisingService::Skip() {
    if (_showing) {
        EndShow(_currentShow, AdsShowCompletionState::Skipped);
    }
}

void EmbeddedAdvertisingService::Interrupt() {
    if (_showing) {
        EndShow(_currentShow, AdsShowCompletionState::Unknown);
    }
}

void EmbeddedAdvertisingService::StartShow(const std::string& adUnitId, AdsShowListener* listener) {
    // A load pays for one show; the unit has to be loaded again before the next.
    _loaded.erase(adUnitId);
    _showing = true;
    _showingUnit = adUnitId;
    _showListener = listener;
    _showEndsAt = _scene.Time() + _countdownSeconds;
    // The countdown remembers this number and is not cancelled when a show ends early.
    const uint64_t show = ++_currentShow;
    listener->OnShowStart(adUnitId);
    _scene.Invoke([this, show] { EndShow(show, AdsShowCompletionState::Completed); },
                  _countdownSeconds);
}

void EmbeddedAdvertisingService::EndShow(uint64_t show, AdsShowCompletionState state) {
    // Drops a late countdown: if show 1 is skipped and show 2 starts, the timer of show 1 still
    // fires with 1 while _currentShow is 2, and must not complete the second advert.
    if (!_showing || show != _currentShow) {
        return;
    }
    _showing = false;
    // Taken out of the members before posting, so a new show can start without disturbing this
    // answer.
    AdsShowListener* listener = std::exchange(_showListener, nullptr);
    std::string unit = std::exchange(_showingUnit, std::string());
    // The overlay is gone at once; the listener hears of it on the next frame, as of any answer.
    _scene.Post([listener, unit, state] { listener->OnShowComplete(unit, state); });
}

}  // namespace cw
