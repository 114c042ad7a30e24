#pragma once

#include <string>

namespace cw {

class EmbeddedAdvertisingService;
class GameContext;

// The house advert drawn over every screen while the embedded advertising service shows one:
// its countdown and its close control. Watching to the end completes the show, closing it first
// skips it, and the host taking the overlay away (the game leaves the foreground) leaves its
// outcome unknown. Without the embedded service (an advert network, a test fake) nothing shows.
class AdvertOverlayModel {
public:
    explicit AdvertOverlayModel(GameContext& context);

    bool IsShown() const;
    int GetSecondsLeft() const;
    const std::string& GetTitleText() const;
    const std::string& GetMessageText() const;
    // "Reward in 12 s"; empty once nothing is shown.
    std::string GetCountdownText() const;
    bool IsTestMode() const;

    // The player closes the advert before its countdown has run out.
    void PressClose();
    // The player presses the advert itself.
    void PressAdvert();
    // The host takes the overlay away without the player.
    void TakeAway();

private:
    EmbeddedAdvertisingService* Service() const;

    GameContext& _context;
};

}  // namespace cw
