/*
 * Keeps the store screen's state and pays its two gem rewards. Wallet events and SetDetails both
 * lead to UpdateBalance, which rewrites the balance text and raises OnChanged for the screen. The
 * review reward is guarded by a flag in the device preferences, the advert reward by a member that
 * lasts as long as this object. An advert press only asks for the advert; the gems follow later
 * through the watched-advert event.
 */
#include "economy/StoreModel.h"

#include <fmt/format.h>

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "economy/CloudSaveData.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "services/Analytics.h"
#include "services/RemoteConfigManager.h"
#include "services/RewardedAdsManager.h"
#include "ui/Notification.h"

namespace cw {

namespace {

constexpr float kNoticeSeconds = 3.0f;

}  // namespace

StoreModel::StoreModel(GameContext& context, PageOpener openReviewPage)
    : _context(context), _openReviewPage(std::move(openReviewPage)) {
    _subscriptions.push_back(
        GameManager::OnStoreItemsUpdated.Subscribe([this](int gems) { UpdateBalance(gems); }));
    _subscriptions.push_back(GameManager::OnGemsUpdated.Subscribe(
        [this](const CloudSaveData& data) { UpdateBalance(data.GemAmount); }));
    _subscriptions.push_back(RewardedAdsManager::OnRewardedAdWatched.Subscribe(
        [this](const std::string& adCode) { GrantRewardedAdReward(adCode); }));
}

void StoreModel::SetDetails() {
    ToggleReviewButton();
    UpdateBalance(_context.Game().GetGems());
    _context.Events().OpenedStore();
}

void StoreModel::UpdateBalance(int gems) {
    engine::Log::Info(fmt::format("Set balance to {0}", gems));
    _balanceText = fmt::format("Current Balance: {0} <sprite name=\"Gem\">", gems);
    OnChanged.Raise();
}

void StoreModel::ToggleReviewButton() {
    // Needs both a page opener and a flag other than 1; either one missing turns the control off.
    _reviewEnabled = HasStorePage() && engine::Preferences::GetInt(kReviewedFlag) != 1;
    OnChanged.Raise();
}

void StoreModel::PressReview() {
    // The flag, not the control, guards the reward: it is given once per device.
    if (engine::Preferences::GetInt(kReviewedFlag) == 1) {
        ToggleReviewButton();
        return;
    }
    // The reward thanks a review, so it is given only once the review page is open.
    if (!HasStorePage()) {
        _context.Notifications().ShowNotification(kNoStorePageText, NotificationType::Warning,
                                                  kNoticeSeconds);
        ToggleReviewButton();
        return;
    }
    // The check above must come first: calling an empty std::function throws
    // std::bad_function_call.
    if (!_openReviewPage(RemoteConfigManager::GetReviewLink(_context.ServiceHub()))) {
        engine::Log::Warning("The review page did not open; no reward was given");
        _context.Notifications().ShowNotification(kStorePageFailedText,
                                                  NotificationType::Warning, kNoticeSeconds);
        ToggleReviewButton();
        return;
    }
    _context.Game().AddToGems(kReviewGems);
    // Written only after the page opened, so a failed attempt leaves the reward available for
    // another press.
    engine::Preferences::SetInt(kReviewedFlag, 1);
    ToggleReviewButton();
}

void StoreModel::PressAdvert() {
    if (!_advertEnabled) {
        return;
    }
    _context.RewardedAds().ShowAdForGems();
}

void StoreModel::GrantRewardedAdReward(const std::string& adCode) {
    // The event carries the code of the advert watched; one shown for another purpose pays nothing
    // here.
    if (adCode != RewardedAdsManager::kGemsAdCode) {
        return;
    }
    _context.Game().AddToGems(kAdvertGems);
    // Cleared on the reward rather than on the press, so an advert that is not watched to its
    // reward can be asked for again.
    _advertEnabled = false;
    OnChanged.Raise();
}

}  // namespace cw
