#pragma once

#include <optional>
#include <string>
#include <vector>

#include "services/AdvertisingService.h"
#include "services/FakeAnswers.h"

namespace cw {

// An advertising service for tests. By default it is supported, starts, loads every unit and
// ends every show as completed; each step can be made to fail, a show can end skipped or in an
// unknown state, and all callbacks can be held back (through Answers()) to arrive late.
class FakeAdvertisingService final : public AdvertisingService {
public:
    explicit FakeAdvertisingService(engine::Scene& scene) : _answers(scene) {}

    bool IsInitialized() const override { return _initialized; }
    bool IsSupported() const override { return _supported; }
    void Initialize(const std::string& gameId, bool testMode,
                    AdsInitializationListener* listener) override;
    void Load(const std::string& adUnitId, AdsLoadListener* listener) override;
    void Show(const std::string& adUnitId, AdsShowListener* listener) override;

    void SetSupported(bool supported) { _supported = supported; }
    void FailInitialization(AdsInitializationError error, std::string message);
    void FailNextLoad(AdsLoadError error, std::string message);
    void FailNextShow(AdsShowError error, std::string message);
    // How the following shows end.
    void SetCompletionState(AdsShowCompletionState state) { _completionState = state; }
    // The next completion names this unit instead of the shown one.
    void ReportNextCompletionFor(std::string adUnitId) { _completionUnitOverride = adUnitId; }

    FakeAnswers& Answers() { return _answers; }
    const std::string& GameId() const { return _gameId; }
    bool TestMode() const { return _testMode; }
    int InitializeCount() const { return _initializeCount; }
    const std::vector<std::string>& LoadedUnits() const { return _loads; }
    const std::vector<std::string>& ShownUnits() const { return _shows; }

private:
    template <class Error>
    struct Failure {
        Error error;
        std::string message;
    };

    FakeAnswers _answers;
    bool _supported = true;
    bool _initialized = false;
    std::string _gameId;
    bool _testMode = false;
    int _initializeCount = 0;
    std::optional<Failure<AdsInitializationError>> _initializationFailure;
    std::optional<Failure<AdsLoadError>> _loadFailure;
    std::optional<Failure<AdsShowError>> _showFailure;
    AdsShowCompletionState _completionState = AdsShowCompletionState::Completed;
    std::optional<std::string> _completionUnitOverride;
    std::vector<std::string> _loads;
    std::vector<std::string> _shows;
};

}  // namespace cw
