/*
 * Carries a picked ball from the ball game to a reward in the inventory. A pick starts a delay,
 * then a transition, then the switch to the rewards screen; SetDetails draws the item, stores it,
 * sets the buttons and announces the result. It can be reached twice for one pick, through the
 * navigator and through OpenRewardsScreen, and _rewardedBall keeps the second call from granting
 * another item. The button actions look up the global systems when they run and hold no reference
 * to the view.
 */
#include "economy/RewardsView.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "core/GameManager.h"
#include "economy/ItemDatabase.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "model/Skill.h"
#include "model/Team.h"
#include "season/LeagueSystem.h"
#include "services/RemoteConfigManager.h"
#include "ui/Navigation.h"
#include "ui/TransitionAnimation.h"

namespace cw {

namespace {

// Without a transition in the scene the screen switch happens at once.
void PlayTransition(std::function<void()> actionOnTransition) {
    if (TransitionAnimation::Instance == nullptr) {
        actionOnTransition();
        return;
    }
    TransitionAnimation::Instance->StartTransition(std::move(actionOnTransition));
}

// Asked when the switch is due rather than at the press, because the transition may run its action
// later.
bool HasNavigator() {
    if (Navigation::Instance == nullptr) {
        engine::Log::Warning("No navigator to open a screen from the rewards screen");
        return false;
    }
    return true;
}

void OpenBallGame(int cost) {
    if (HasNavigator()) {
        Navigation::Instance->GoToScreen(Presentation::Replace, CanvasKey::BallGame, cost);
    }
}

void OpenForUserTeam(Presentation presentation, CanvasKey key) {
    if (HasNavigator()) {
        // The team is looked up at the moment of the switch, so the buttons need not be set again
        // when the user's team changes.
        Navigation::Instance->GoToScreen(presentation, key, LeagueSystem::FindUserTeam());
    }
}

std::string BoostsText(const GameItem& reward) {
    std::string text;
    for (const SkillBoost& boost : reward.GetSkillBoosts()) {
        std::string skillName(SkillName(boost.GetSkill()));
        // Underscores in skill names become spaces: a boost of 3 to a skill spelled A_B reads "+3
        // A B". Each boost ends with a line break, the last one included, and an item without
        // boosts gives an empty text.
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

RewardsView::RewardsView(float secondsToWaitForTransitionToRewardsScreen)
    : _secondsToWaitForTransitionToRewardsScreen(secondsToWaitForTransitionToRewardsScreen) {}

void RewardsView::Awake() {
    _ballPickedSubscription = BallSystem::OnBallPicked.Subscribe(
        [this](const BallItemPtr& pickedBall) { StartRewardAnimations(pickedBall); });
}

void RewardsView::StartRewardAnimations(const BallItemPtr& pickedBall) {
    GetScene()->StartRoutine(StartDelay(pickedBall));
}

// The ball is taken by value because the coroutine outlives the call that started it; a reference
// could dangle once the wait suspends.
engine::Routine RewardsView::StartDelay(BallItemPtr pickedBall) {
    co_await engine::WaitSeconds{_secondsToWaitForTransitionToRewardsScreen};
    PlayTransition([this, pickedBall] { OpenRewardsScreen(pickedBall); });
}

void RewardsView::OpenRewardsScreen(const BallItemPtr& pickedBall) {
    if (HasNavigator()) {
        Navigation::Instance->GoToScreen(Presentation::Replace, CanvasKey::Rewards, pickedBall);
    }
    // A rewards screen that does not hand the ball over (a headless run) must not cost the
    // user his prize, so the ball is set here; one that did hand it over was rewarded already.
    if (_rewardedBall != pickedBall) {
        // This also covers a missing navigator: the reward is granted even though no screen
        // opened.
        SetDetails(pickedBall);
    }
}

void RewardsView::SetDetails(const BallItemPtr& ball) {
    if (!ball) {
        engine::Log::Warning("The rewards screen was opened without a ball");
        return;
    }
    // Balls are compared by identity, not by content, so two picks of equal rarity count as two.
    // The repeated ball only triggers a redraw.
    if (ball == _rewardedBall) {
        OnRewardShown.Raise();
        return;
    }
    _ballImage = ball->GetBallImage();
    const GameItem* reward = ItemDatabase::Instance != nullptr
                                 ? ItemDatabase::Instance->DecideReward(ball->GetBallType())
                                 : nullptr;
    // A failed draw returns before the ball is recorded, so a later call with the same ball tries
    // the draw again.
    if (reward == nullptr) {
        engine::Log::Error(fmt::format("No {0} item could be drawn as the reward",
                                       BallTypeName(ball->GetBallType())));
        return;
    }
    // Recorded before the item is added and the event is raised, so a listener that calls
    // SetDetails again with this ball gets no second item.
    _rewardedBall = ball;
    ShowReward(*reward);
    if (GameManager::Instance != nullptr) {
        GameManager::Instance->AddItem(*reward);
    } else {
        engine::Log::Error("No inventory to put the reward into");
    }
    SetButtons();
    OnRewardShown.Raise();
}

void RewardsView::ShowReward(const GameItem& reward) {
    // Kept as a copy, so GetReward does not depend on the pointer returned by the database.
    _reward = reward;
    _itemImage = reward.GetItemImage();
    _itemName = reward.GetItemName();
    _durationText = fmt::format("{0} games", reward.GetGamesRemaining());
    _boostsText = BoostsText(reward);
}

void RewardsView::SetButtons() {
    // The price is read once and captured, so the cost passed to the ball game is the one on the
    // label even if the remote value changes in between.
    const int cost = RemoteConfigManager::GetWheelSpinCost();
    _spinAgainButton.label =
        fmt::format("Spin again <color=\"white\">{0} <sprite name=\"Gem\">", cost);
    // Press runs these in order: the ball game is reset first, then the transition leads to it.
    // Without a ball system the reset is skipped and the screen still opens.
    _spinAgainButton.actions = {[] {
                                    if (BallSystem::Instance != nullptr) {
                                        BallSystem::Instance->SetStartingState();
                                    }
                                },
                                [cost] { PlayTransition([cost] { OpenBallGame(cost); }); }};
    _mainMenuButton.actions = {[] {
        PlayTransition([] { OpenForUserTeam(Presentation::Replace, CanvasKey::MainMenu); });
    }};
    _assignItemButton.actions = {
        [] { PlayTransition([] { OpenForUserTeam(Presentation::Overlay, CanvasKey::Team); }); }};
}

}  // namespace cw
