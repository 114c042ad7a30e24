#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "economy/BallSystem.h"
#include "economy/GameItem.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "ui/ISettable.h"

namespace cw {

class GameContext;

// A control of the rewards screen: its label and the actions a press runs, in order.
struct RewardsControl {
    std::string label;
    std::vector<std::function<void()>> actions;

    void Press() const;
};

// The rewards screen's logic: after a pick of the prize ball game it opens the screen with the
// winning ball, draws the item of the ball's rarity, puts it into the inventory and offers
// another spin, the main menu and the team screen where items are equipped. The screen draws
// the getters and forwards its three controls.
class RewardsView final : public engine::SingletonComponent<RewardsView>,
                          public ISettable<BallItemPtr> {
public:
    // Raised after SetDetails, so that the screen redraws.
    static inline engine::Event<> OnRewardShown;

    static constexpr float kDefaultSecondsToWaitForTransition = 1.0f;

    explicit RewardsView(
        GameContext& context,
        float secondsToWaitForTransitionToRewardsScreen = kDefaultSecondsToWaitForTransition);

    // Listens to the ball game's picks.
    void Awake() override;

    void StartRewardAnimations(const BallItemPtr& pickedBall);
    // The navigator's hand-over of the winning ball when the rewards screen opens. A ball
    // already rewarded shows its reward again and adds nothing: one pick wins one item.
    void SetDetails(const BallItemPtr& ball) override;
    void SetButtons();

    const std::string& GetBallImage() const { return _ballImage; }
    const std::string& GetItemImage() const { return _itemImage; }
    const std::string& GetItemName() const { return _itemName; }
    const std::string& GetDurationText() const { return _durationText; }
    const std::string& GetBoostsText() const { return _boostsText; }
    const std::string& GetSpinAgainText() const { return _spinAgainButton.label; }
    // The item won with the last ball shown; nothing before the first or when none was drawn.
    const std::optional<GameItem>& GetReward() const { return _reward; }

    void PressSpinAgain() const { _spinAgainButton.Press(); }
    void PressMainMenu() const { _mainMenuButton.Press(); }
    void PressAssignItem() const { _assignItemButton.Press(); }

    float GetSecondsToWaitForTransition() const {
        return _secondsToWaitForTransitionToRewardsScreen;
    }
    // The wait of the picks from now on (tests).
    void SetSecondsToWaitForTransition(float seconds) {
        _secondsToWaitForTransitionToRewardsScreen = seconds;
    }

private:
    engine::Routine StartDelay(BallItemPtr pickedBall);
    void OpenRewardsScreen(const BallItemPtr& pickedBall);
    void ShowReward(const GameItem& reward);

    GameContext& _context;
    float _secondsToWaitForTransitionToRewardsScreen;
    std::string _ballImage;
    std::string _itemImage;
    std::string _itemName;
    std::string _durationText;
    std::string _boostsText;
    RewardsControl _spinAgainButton;
    RewardsControl _mainMenuButton;
    RewardsControl _assignItemButton;
    std::optional<GameItem> _reward;
    // The last ball rewarded; held so that its identity cannot be taken by a new ball.
    BallItemPtr _rewardedBall;
    engine::Subscription _ballPickedSubscription;
};

}  // namespace cw
