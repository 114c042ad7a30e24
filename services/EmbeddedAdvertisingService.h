#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "engine/Scene.h"
#include "services/AdvertisingService.h"

namespace cw {

// The advertising service of one device without an advert network: it shows the game's own
// house advert as an overlay with a countdown. The overlay's screen reads the state here (shown,
// seconds left) and forwards the player's presses; the countdown runs on the scene's clock.
//
// A show ends as completed when the countdown runs out, as skipped when the player closes the
// overlay first, and as unknown when the host takes the overlay away (the game went to the
// background). Every callback arrives through the scene's post queue. A unit must be loaded
// before each show; a show uses its load up.
class EmbeddedAdvertisingService final : public AdvertisingService {
public:
    static constexpr float kDefaultCountdownSeconds = 15.0f;

    explicit EmbeddedAdvertisingService(engine::Scene& scene,
                                        float countdownSeconds = kDefaultCountdownSeconds);

    bool IsInitialized() const override { return _initialized; }
    bool IsSupported() const override { return true; }
    void Initialize(const std::string& gameId, bool testMode,
                    AdsInitializationListener* listener) override;
    void Load(const std::string& adUnitId, AdsLoadListener* listener) override;
    void Show(const std::string& adUnitId, AdsShowListener* listener) override;

    // The overlay.
    bool IsShowing() const { return _showing; }
    // The advert unit being shown; empty while nothing is.
    const std::string& ShowingUnit() const { return _showingUnit; }
    // What remains of the countdown; 0 while nothing is shown.
    float SecondsLeft() const;
    // Test adverts are labelled as such on the overlay.
    bool IsTestMode() const { return _testMode; }
    bool IsLoaded(const std::string& adUnitId) const { return _loaded.count(adUnitId) > 0; }

    // The player presses the advert itself.
    void Click();
    // The player closes the overlay before the countdown has run out.
    void Skip();
    // The host removes the overlay without the player, so how far it was watched is not known.
    void Interrupt();

private:
    void StartShow(const std::string& adUnitId, AdsShowListener* listener);
    // Ends the current show with `state`; a show that ended already is left alone.
    void EndShow(uint64_t show, AdsShowCompletionState state);

    engine::Scene& _scene;
    float _countdownSeconds;
    bool _initialized = false;
    bool _testMode = false;
    std::string _gameId;
    std::set<std::string> _loaded;

    bool _showing = false;
    std::string _showingUnit;
    AdsShowListener* _showListener = nullptr;
    float _showEndsAt = 0.0f;
    // Tells a finished show's pending countdown from the show that runs now.
    uint64_t _currentShow = 0;
};

}  // namespace cw
