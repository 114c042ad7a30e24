#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"

namespace cw {

class GameContext;

// The store screen: the gem balance, the review reward (once per device) and the rewarded advert
// for gems (once per run).
class StoreModel {
public:
    // The device flag that is 1 once the review reward has been taken.
    static constexpr const char* kReviewedFlag = "reviewed";
    static constexpr int kReviewGems = 20;
    static constexpr int kAdvertGems = 5;

    using PageOpener = std::function<void(const std::string& address)>;

    // Listens to the wallet's balance and to watched adverts; `openReviewPage` opens the
    // review page's address on the device.
    StoreModel(GameContext& context, PageOpener openReviewPage);

    engine::Event<> OnChanged;

    // Runs whenever the store screen is shown.
    void SetDetails();
    void UpdateBalance(int gems);
    void ToggleReviewButton();
    void GrantRewardedAdReward(const std::string& adCode);

    const std::string& GetBalanceText() const { return _balanceText; }
    bool IsReviewEnabled() const { return _reviewEnabled; }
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
