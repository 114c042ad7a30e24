#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "model/Fwd.h"
#include "ui/Color.h"

namespace cw {

class GameContext;

// One asset slot of a side panel: what it shows, and whether its small menu is open.
struct TradeAssetSlot {
    enum class Kind { Empty, Player, Pick };

    Kind kind = Kind::Empty;
    TradeablePtr asset;
    // A player's texts.
    std::string portrait;
    std::string name;
    std::string position;
    std::string rating;
    std::string age;
    std::string contractYearlyValue;
    std::string contractLength;
    // A pick's texts.
    std::string pickNumber;
    std::string pickYear;
    // The menu of an occupied slot: profile (players only), remove, close.
    bool menuOpen = false;
    bool profileShown = false;
};

// One side of the trade: the user's (index 0) or the partner's (index 1), with the team it shows
// (-1 for none) and its slots in laid-out order.
struct TradeSidePanel {
    int teamIndex = 0;
    int teamID = -1;
    std::string teamName;
    std::vector<TradeAssetSlot> slots;
    // The yearly salaries of every player this side puts in, and the text shown for them
    // ("Salaries 17.5M a year"; empty while the side has no team).
    int salaryTotal = 0;
    std::string salaryText;
};

// The trade screen: the two side panels that follow the trading system's assets, the partner's
// verdict with its fill, and the confirm control with its gem cost. Presses go to the trading
// system; a redraw is announced through OnChanged.
class TradeScreenModel {
public:
    static constexpr int kUserSide = 0;
    static constexpr int kPartnerSide = 1;
    static constexpr int kAssetSlots = 6;
    static constexpr const char* kContractLengthFormat = "{0} YRS";
    // The pick's season caption: a team only ever holds picks for the coming draft.
    static constexpr const char* kPickYearText = "Next draft";
    static constexpr const char* kConfirmText = "Confirm trade  {0} <sprite name=\"Gem\">";
    static constexpr ui::Color kAcceptFillColor = ui::Color::FromRgb(46, 184, 92);
    static constexpr ui::Color kRefuseFillColor = ui::Color::FromRgb(229, 72, 77);

    explicit TradeScreenModel(GameContext& context);
    TradeScreenModel(const TradeScreenModel&) = delete;
    TradeScreenModel& operator=(const TradeScreenModel&) = delete;

    engine::Event<> OnChanged;

    const TradeSidePanel& Panel(int teamIndex) const;
    const std::string& GetVerdictText() const;
    float GetFill() const;
    // Green while the partner accepts, red while he refuses.
    ui::Color GetFillColor() const;
    bool IsConfirmEnabled() const;
    std::string GetConfirmText() const;

    // An empty slot's add control: the overview of all teams while the panel has no team,
    // otherwise that team's roster, where its players and picks are put into the trade.
    void PressAdd(int teamIndex, int slot);
    // An occupied slot opens its menu.
    void PressAsset(int teamIndex, int slot);
    void PressProfile(int teamIndex, int slot);
    void PressRemove(int teamIndex, int slot);
    void PressCloseMenu(int teamIndex, int slot);
    void PressConfirm();

private:
    void UpdateTeamAssets(int teamIndex, int teamID, const std::vector<TradeablePtr>& assets,
                          bool reloadScreen);
    // After a completed trade or an emptied partner side: the partner panel shows no team.
    void SetTeamID();
    void FillPanel(TradeSidePanel& panel, int teamID, const std::vector<TradeablePtr>& assets);
    TradeAssetSlot* SlotAt(int teamIndex, int slot);
    void ToggleOverlay(TradeAssetSlot& slot, bool open);

    GameContext& _context;
    std::array<TradeSidePanel, 2> _panels;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace cw
