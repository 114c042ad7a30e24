#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SeasonStage.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "model/Fwd.h"
#include "model/Team.h"

namespace cw {

class GameContext;
struct SalaryCap;

// One offer row of the trade tab: what it shows and what a press on it does. The row widget
// draws from the getters and forwards its press to Open().
class TradeOfferItem {
public:
    // (whether the trade screen is to be opened)
    static inline engine::Event<bool> OnNewTradeOpened;
    static inline engine::Event<> OnTradeOfferOpened;

    // Fills the row for an offer and the ID of the user's asset that holds it. The row is shown
    // only while both sides of the offer still resolve to at least one asset.
    void SetTradeOffer(const GameContext& context, const TradeOfferEntry& entry);

    const TradeOfferPtr& GetTradeOffer() const { return _offer; }
    const std::string& GetText() const { return _tradeOfferText; }
    bool IsShown() const { return _shown; }

    // The press: the offer leaves the asset that holds it, `drawTradeTab` redraws the trade tab
    // for the user's team, the trade is cleared and refilled with the offer's assets, and the
    // partner is told to accept it as it stands.
    void Open(const GameContext& context, const std::function<void()>& drawTradeTab = {}) const;
    // Turns the offer down: it leaves every asset of the user's that holds it, and nothing
    // else changes.
    void Decline(const GameContext& context) const;

    // Puts every requested asset that the user still holds and every offered asset that the
    // offering team still holds into the trade under construction.
    static void AddAssetsToTrade(const GameContext& context, const TradeOffer& offer);

private:
    TradeOfferPtr _offer;
    std::string _assetID;
    std::string _tradeOfferText;
    bool _shown = false;
};

// One asset slot of the trade screen. The slot widget raises OnRemoveFromTrade when its remove
// control is pressed, with its panel's side index (0 the user's, 1 the partner's).
class TeamAsset {
public:
    static inline engine::Event<int, const TradeablePtr&> OnRemoveFromTrade;
};

// The trade under construction between the user's team (side A) and one partner (side B), the
// partner's verdict on it, its confirmation and execution, and the computer-run teams' offers.
// The trade lives in memory only. The trade screen draws the verdict text, the willingness fill
// and the confirm button from the getters below and forwards a press to
// PressConfirmTradeButton().
class TradingSystem final : public engine::SingletonComponent<TradingSystem> {
public:
    explicit TradingSystem(GameContext& context);

    static constexpr int kConfirmTradeCost = 1;
    static constexpr int kInitialPartnerTeamID = 10;
    // An advance adds offers only while the user holds at most this many.
    static constexpr int kMaximumHeldOffersForNewOffers = 24;
    static constexpr int kMinimumAdvanceTradeValue = 10000;
    static constexpr int kMaximumAdvanceTradeValue = 39999;
    static constexpr float kTradeConfirmedNotificationSeconds = 2.0f;
    static constexpr std::string_view kTeamNameToken = "{{TEAMNAME}}";
    static constexpr std::string_view kDefaultWillAcceptString =
        "<color=#FF9900>{{TEAMNAME}}</color> will accept this trade";
    static constexpr std::string_view kDefaultTradeValueTooLowString =
        "<color=#FF9900>{{TEAMNAME}}</color> wants more value in return";
    static constexpr std::string_view kDefaultOverSalaryCapString =
        "<color=#FF9900>{{TEAMNAME}}</color> cannot take on that much salary";

    // (side index: 0 the user's, 1 the partner's; that side's team; its assets; whether the trade
    // screen is to be opened)
    static inline engine::Event<int, int, const std::vector<TradeablePtr>&, bool> OnAssetsUpdated;
    static inline engine::Event<> OnTradeCompleted;
    // Raised whenever the verdict text, the fill or the confirm button changed.
    static inline engine::Event<> OnVerdictUpdated;

    void Awake() override;

    // Building the trade.
    void AddAssetToTrade(int team, const TradeablePtr& assetToAdd);
    // `teamID` is the side index, 0 or 1, as the trade screen raises it.
    void RemoveFromTrade(int teamID, const TradeablePtr& asset);
    void ClearTrades(bool toTradeScreen);
    void SetTradeWillingnessToTrue();
    void StartNewTrade();
    void UpdateBothTeamsAssets(bool reloadScreen);

    // Judging. The arguments of CheckTradeWillingness are those of OnAssetsUpdated and are not
    // used: the trade is judged as a whole.
    void CheckTradeWillingness(int teamIndex, int teamID, const std::vector<TradeablePtr>& assets,
                               bool reloadScreen);
    void UpdateAcceptButtonAndText(bool willAccept, std::string_view text);
    static int GetTotalTradeValue(const std::vector<TradeablePtr>& assets);
    // The partner's payroll test: the salaries of the players received minus those of the
    // players sent away, on top of the team's payroll, stay strictly under the configured cap
    // (the increase the user bought raises the user's cap, not the partner's).
    bool CheckTradeEligibility(int teamID, const std::vector<TradeablePtr>& assetsToReceive,
                               const std::vector<TradeablePtr>& assetsToSendAway) const;
    bool CheckSalaryForSalaryCap(int teamID, int64_t totalSalary) const;
    // The cap a partner's payroll is held to: the configured one.
    int64_t GetPartnerSalaryCap() const;
    // The user's negotiator's factor on the value the partner requires back; 1 without one.
    float NegotiatorFactor() const;

    // Confirming and executing.
    void ConfirmTrade();
    void TradeAssets(int currentTeamID, int newTeamID, const std::vector<TradeablePtr>& assets);
    // Each moves the asset and answers true, or answers false (logged) and moves nothing when
    // the giving team no longer holds it.
    bool TradePlayer(int currentTeamID, int newTeamID, const PlayerPtr& player);
    bool TradePick(int currentTeamID, int newTeamID, const DraftPickPtr& pick);

    // Offers of the computer-run teams.
    void GenerateTradeForPlayer(SeasonStage seasonStage, int week);
    TradeOfferPtr GetTradeOffer(int teamID);
    // 1: a selection of the partner's assets worth more than the user's side; 0: a selection of
    // the user's assets worth more than the partner's side; nothing for any other number.
    std::optional<std::vector<TradeablePtr>> GetOffer(int teamToOffer);
    void GenerateRandomAITrade();
    void DebugCounterOffer();

    // The state the trade screen draws.
    int GetTeamAID() const { return _teamAID; }
    int GetTeamBID() const { return _teamBID; }
    const std::vector<TradeablePtr>& GetTeamATradingAssets() const { return _teamATradingAssets; }
    const std::vector<TradeablePtr>& GetTeamBTradingAssets() const { return _teamBTradingAssets; }
    bool GetWillAlwaysAccept() const { return _willAlwaysAccept; }
    const std::string& GetVerdictText() const { return _willAcceptText; }
    // How close the trade is to acceptable, 0 to 1; a raw value above 1 shows as full.
    float GetTradeWillingnessFill() const;
    bool IsConfirmTradeButtonEnabled() const { return _confirmTradeButtonEnabled; }
    // The confirm button: with a gem to spend the trade is confirmed and paid for, otherwise the
    // store opens behind the screen transition. A disabled button does nothing.
    void PressConfirmTradeButton();

    // The screen's wordings of the verdicts; each may contain kTeamNameToken.
    void SetVerdictStrings(std::string tradeValueTooLow, std::string overSalaryCap,
                           std::string willAccept);

private:
    // The configured cap alone, which a trade partner is held to.
    SalaryCap PartnerCap() const;
    void JudgeTrade();
    void ShowVerdict(bool willAccept, float fill, std::string_view logLine, std::string_view text);
    // True when there is nothing a confirmation could do: both sides empty, or the user's own
    // team standing as the partner.
    bool IsEmptyTrade() const;
    // Takes out of the trade every asset its side's team no longer holds; true if any was.
    bool DropAssetsNoLongerHeld();
    std::string GetPartnerName() const;
    void OpenStoreBehindTransition() const;

    int _teamAID = -1;
    std::vector<TradeablePtr> _teamATradingAssets;
    int _teamBID = kInitialPartnerTeamID;
    std::vector<TradeablePtr> _teamBTradingAssets;
    bool _willAlwaysAccept = false;
    std::string _tradeValueTooLowString{kDefaultTradeValueTooLowString};
    std::string _overSalaryCapString{kDefaultOverSalaryCapString};
    std::string _willAcceptString{kDefaultWillAcceptString};
    // The verdict as the screen shows it: the text, the willingness bar's raw fill and the
    // confirm button's enabled state.
    std::string _willAcceptText;
    float _tradeWillingnessBar = 0.0f;
    bool _confirmTradeButtonEnabled = false;

    std::vector<engine::Subscription> _subscriptions;
    GameContext& _context;
};

}  // namespace cw
