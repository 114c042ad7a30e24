/*
 * Answers advert requests from a script set beforehand. Each request records its arguments and
 * takes its scripted outcome at the moment of the call, then gives FakeAnswers a closure that
 * calls the listener later. Changing the script afterwards does not alter an answer still held
 * back. Listeners are captured as plain pointers, so they must stay alive until delivery.
 */
#include "services/FakeAdvertisingService.h"

#include <utility>

namespace cw {

void FakeAdvertisingService::FailInitialization(AdsInitializationError error, std::string message) {
    _initializationFailure = Failure<AdsInitializationError>{error, std::move(message)};
}

void FakeAdvertisingService::FailNextLoad(AdsLoadError error, std::string message) {
    _loadFailure = Failure<AdsLoadError>{error, std::move(message)};
}

void FakeAdvertisingService::FailNextShow(AdsShowError error, std::string message) {
    _showFailure = Failure<AdsShowError>{error, std::move(message)};
}

void FakeAdvertisingService::Initialize(const std::string& gameId, bool testMode,
                                        AdsInitializationListener* listener) {
    ++_initializeCount;
    _gameId = gameId;
    _testMode = testMode;
    // Taking the failure also clears it, so an Initialize repeated after a scripted failure
    // succeeds.
    auto failure = std::exchange(_initializationFailure, std::nullopt);
    _answers.Deliver([this, listener, failure] {
        if (failure) {
            listener->OnInitializationFailed(failure->error, failure->message);
            return;
        }
        // Set on delivery, so IsInitialized() does not turn true while the answer is held back.
        _initialized = true;
        listener->OnInitializationComplete();
    });
}

void FakeAdvertisingService::Load(const std::string& adUnitId, AdsLoadListener* listener) {
    _loads.push_back(adUnitId);
    auto failure = std::exchange(_loadFailure, std::nullopt);
    _answers.Deliver([listener, adUnitId, failure] {
        if (failure) {
            listener->OnAdFailedToLoad(adUnitId, failure->error, failure->message);
            return;
        }
        listener->OnAdLoaded(adUnitId);
    });
}

void FakeAdvertisingService::Show(const std::string& adUnitId, AdsShowListener* listener) {
    _shows.push_back(adUnitId);
    auto failure = std::exchange(_showFailure, std::nullopt);
    // Used up even if this show fails. With "b" as the override, Show("a") reports start and click
    // for "a" but completion for "b"; the next show completes under its own unit again.
    const std::string completedUnit =
        std::exchange(_completionUnitOverride, std::nullopt).value_or(adUnitId);
    _answers.Deliver([listener, adUnitId, completedUnit, failure, state = _completionState] {
        if (failure) {
            listener->OnShowFailure(adUnitId, failure->error, failure->message);
            return;
        }
        listener->OnShowStart(adUnitId);
        listener->OnShowClick(adUnitId);
        listener->OnShowComplete(completedUnit, state);
    });
}

}  // namespace cw
