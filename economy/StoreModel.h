#pragma once

#include <functional>
#include <string>
#include <vector>

#include "economy/GemRewards.h"
#include "engine/Event.h"

namespace cw {

class GameContext;

// The store screen: the gem balance, the review reward (once per device) and the rewarded advert
// for gems (once per run).
class StoreModel {
public:
    // The device flag that is 1 once the review reward has been taken.
    static constexpr const char* kReviewedFlag = "reviewed";
    static constexpr int kReviewGems = kReviewGemsReward;
    static constexpr int kAdvertGems = kAdvertGemsReward;

    static constexpr const char* kNoStorePageText =
        "There is no store page for this platform: reviews are written in the phone app's store.";
    static constexpr const char* kStorePageFailedText =
        "The store page could not be opened: no gems were given. Try again later.";

    // Opens the review page's address on the device and says whether it opened.
    using PageOpener = std::function<bool(const std::string& address)>;

    // Listens to the wallet's balance and to watched adverts. `openReviewPage` is null on a
    // platform without a store page: the review control then says so and pays nothing.
    StoreModel(GameContext& context, PageOpener openReviewPage);

    engine::Event<> OnChanged;

    // Runs whenever the store screen is shown.
    void SetDetails();
    void UpdateBalance(int gems);
    void ToggleReviewButton();
    void GrantRewardedAdReward(const std::string& adCode);

    const std::string& GetBalanceText() const { return _balanceText; }
    bool IsReviewEnabled() const { return _reviewEnabled; }
    // Whether this platform has a store page to review the game on.
    bool HasStorePage() const { return static_cast<bool>(_openReviewPage); }
    // Under the review control: why it is off on a platform without a store page.
    std::string ReviewNoteText() const { return HasStorePage() ? std::string() : kNoStorePageText; }
    bool IsAdvertEnabled() const { return _advertEnabled; }

    void PressReview();
    void PressAdvert();

private:
    GameContext& _context;
    PageOpener _openReviewPage;
    std::string _balanceText;
    bool _reviewEnabled = false;
    bool _advertEnabled = true;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace cw
