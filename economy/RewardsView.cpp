/*
 * Turns a picked ball into a prize the user owns. The pick event starts a timed routine, the
 * routine starts a transition, and the transition opens the rewards screen; SetDetails then draws
 * the item, fills the texts, stores the item and rebuilds the three controls. Picks are heard only
 * after Awake has subscribed. The last rewarded ball is the state that ties the steps together:
 * whichever path reaches SetDetails first pays, and a later call with the same ball only redraws.
 */
#include "economy/RewardsView.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "economy/ItemDatabase.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "model/Skill.h"
#include "model/Team.h"
#include "services/RemoteConfigManager.h"
#include "services/Services.h"
#include "ui/Navigation.h"
#include "ui/TransitionAnimation.h"

namespace cw {

namespace {

// Looks the team up when the transition runs this, not when the controls are built.
void OpenForUserTeam(GameContext& context, Presentation presentation, CanvasKey key) {
    context.Navigator().GoToScreen(presentation, key, context.UserTeam());
}

// Gives one line per boost, each ending in a line break: a boost of 2 on a skill named A_B becomes
// "+2 A B". An item without boosts gives an empty text.
std::string BoostsText(const GameItem& reward) {
    std::string text;
    for (const SkillBoost& boost : reward.GetSkillBoosts()) {
        std::string skillName(SkillName(boost.GetSkill()));
        std::replace(skillName.begin(), skillName.end(), '_', ' ');
        text += fmt::format("+{0} {1}\n", boost.GetBoost(), skillName);
    }
    return text;
}

}  // namespace

void RewardsControl::Press() const {
    // An action may set the screen anew, which replaces these actions.
    const std::vector<std::function<void()>> pressed = actions;
    for (const auto& action : pressed) {
        action();
    }
}

RewardsView::RewardsView(GameContext& context, float secondsToWaitForTransitionToRewardsScreen)
    : _context(context),
      _secondsToWaitForTransitionToRewardsScreen(secondsToWaitForTransitionToRewardsScreen) {}

void RewardsView::Awake() {
    _ballPickedSubscription = BallSystem::OnBallPicked.Subscribe(
        [this](const BallItemPtr& pickedBall) { StartRewardAnimations(pickedBall); });
}

void RewardsView::StartRewardAnimations(const BallItemPtr& pickedBall) {
    GetScene()->StartRoutine(StartDelay(pickedBall));
}

// The ball is taken by value because a coroutine keeps its parameters in its own frame; a
// reference could dangle once the wait outlasts the event that passed it.
engine::Routine RewardsView::StartDelay(BallItemPtr pickedBall) {
    co_await engine::WaitSeconds{_secondsToWaitForTransitionToRewardsScreen};
    _context.Transition().StartTransition([this, pickedBall] { OpenRewardsScreen(pickedBall); });
}

void RewardsView::OpenRewardsScreen(const BallItemPtr& pickedBall) {
    _context.Navigator().GoToScreen(Presentation::Replace, CanvasKey::Rewards, pickedBall);
    // A rewards screen that does not hand the ball over (a headless run) must not cost the
    // user his prize, so the ball is set here; one that did hand it over was rewarded already.
    if (_rewardedBall != pickedBall) {
        SetDetails(pickedBall);
    }
}

void RewardsView::SetDetails(const BallItemPtr& ball) {
    if (!ball) {
        engine::Log::Warning("The rewards screen was opened without a ball");
        return;
    }
    // Compares the pointers, not the contents, so another ball of the same type still wins its own
    // item.
    if (ball == _rewardedBall) {
        OnRewardShown.Raise();
        return;
    }
    _ballImage = ball->GetBallImage();
    const GameItem* reward = _context.Items().DecideReward(ball->GetBallType());
    if (reward == nullptr) {
        engine::Log::Error(fmt::format("No {0} item could be drawn as the reward",
                                       BallTypeName(ball->GetBallType())));
        return;
    }
    // Marked before the item is added and the event raised, so a nested call with this ball takes
    // the early return above and cannot pay twice.
    _rewardedBall = ball;
    ShowReward(*reward);
    _context.Game().AddItem(*reward);
    SetButtons();
    // Raised last, so listeners read texts and controls that already belong to this reward.
    OnRewardShown.Raise();
}

void RewardsView::ShowReward(const GameItem& reward) {
    _reward = reward;
    _itemImage = reward.GetItemImage();
    _itemName = reward.GetItemName();
    _durationText = fmt::format("{0} games", reward.GetGamesRemaining());
    _boostsText = BoostsText(reward);
}

void RewardsView::SetButtons() {
    // Read once and captured by value, so the price on the label is the price handed to the ball
    // game.
    const int cost = RemoteConfigManager::GetWheelSpinCost(_context.ServiceHub());
    _spinAgainButton.label =
        fmt::format("Spin again <color=\"white\">{0} <sprite name=\"Gem\">", cost);
    // Press runs these in order: the ball system is reset before the transition to its screen
    // starts.
    _spinAgainButton.actions = {[this] { _context.Balls().SetStartingState(); },
                                [&context = _context, cost] {
                                    context.Transition().StartTransition([&context, cost] {
                                        context.Navigator().GoToScreen(
                                            Presentation::Replace, CanvasKey::BallGame, cost);
                                    });
                                }};
    _mainMenuButton.actions = {[&context = _context] {
        context.Transition().StartTransition([&context] {
            OpenForUserTeam(context, Presentation::Replace, CanvasKey::MainMenu);
        });
    }};
    _assignItemButton.actions = {[&context = _context] {
        context.Transition().StartTransition([&context] {
            OpenForUserTeam(context, Presentation::Overlay, CanvasKey::Team);
        });
    }};
}

}  // namespace cw
