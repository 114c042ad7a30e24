#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace cw {

class GameContext;
class Match;

// The force-win toggle: the user pays gems so that his team's next match is a forced win. The
// flag itself is the game state's, which the match play reads; this keeps the label and the
// tick the toggle shows, and takes the payment, the refund and the clearing after the match.
class ForceWinToggle final : public engine::SingletonComponent<ForceWinToggle> {
public:
    // Raised after the label or the tick changed, so that the screen redraws the toggle.
    static inline engine::Event<> OnForceWinToggleUpdated;

    explicit ForceWinToggle(GameContext& context);

    // Listens to every played match.
    void Awake() override;
    // The first showing: the label with the current price.
    void Start() override;

    // The toggle control: pays and sets the flag, or refunds and clears it; without enough
    // gems the store opens and the flag stays clear.
    void ToggleForceWin();
    void UpdateForceWinToggle(bool newState);
    // A played match of the user's team uses the forced win up.
    void CheckWinToggle(const Match& match);
    // `Force win   <color="white"> {cost} <sprite name="Gem">` with the current price.
    void RefreshLabel();

    const std::string& GetForceWinText() const { return _forceWinText; }
    bool IsCheckmarkShown() const { return _checkmarkImage; }

private:
    bool FlagIsSet() const;
    void PlayTransitionToStore();

    GameContext& _context;
    bool _checkmarkImage = false;
    std::string _forceWinText;
    // What the user paid for the forced win he holds, so that switching it off gives back that
    // amount even when the remote price has changed since.
    std::optional<int> _paidCost;
    engine::Subscription _matchPlayedSubscription;
};

}  // namespace cw
