/*
 * Holds the trade the user is putting together, has the partner judge it, and carries it out. Side
 * A is the user's, side B the partner's. A change edits the lists and then goes through
 * UpdateBothTeamsAssets, whose event redraws the screen and also comes back here to JudgeTrade,
 * which sets fill, text and button. A confirmed trade is checked again against the rosters, paid
 * for, and moved record by record. Offer rows feed the same path with their assets, and an advance
 * may bring new offers. Awake has to run first, as it makes the subscriptions this loop depends
 * on.
 */
#include "offseason/TradingSystem.h"
#include "model/Transactions.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "core/ConfigManager.h"
#include "core/GameContext.h"
#include "core/GameManager.h"
#include "core/SalaryCap.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "model/Player.h"
#include "offseason/AITrader.h"
#include "offseason/DraftPick.h"
#include "offseason/ITradeable.h"
#include "offseason/StaffSystem.h"
#include "offseason/TradeOffer.h"
#include "offseason/TradeRules.h"
#include "season/LeagueSystem.h"
#include "services/Analytics.h"
#include "services/Services.h"
#include "ui/Navigation.h"
#include "ui/Notification.h"
#include "ui/TransitionAnimation.h"

namespace cw {

namespace {

constexpr std::string_view kWillAcceptLog = "Will accept!";
constexpr std::string_view kSalaryCapIssuesLog = "Salary cap issues";
constexpr std::string_view kTradeValueIssuesLog = "Trade value issues";
constexpr const char* kTradeConfirmedText = "Trade confirmed!";

int UserTeamID(const GameContext& context) {
    return context.Game().GetTeamID();
}

TeamPtr FindTeam(const GameContext& context, int teamID) {
    return context.League().GetTeam(teamID);
}

// Both sides of an offer as the league holds them now; nothing while either team is missing.
std::optional<TradeOffer::ResolvedAssets> ResolveAssets(const GameContext& context,
                                                        const TradeOffer& offer) {
    const TeamPtr userTeam = FindTeam(context, UserTeamID(context));
    const TeamPtr offeringTeam = FindTeam(context, offer.GetOfferingTeamID());
    if (userTeam == nullptr || offeringTeam == nullptr) {
        return std::nullopt;
    }
    return offer.GetAssets(*userTeam, *offeringTeam);
}

int LeagueTeamCount(const GameContext& context) {
    return static_cast<int>(context.League().GetTeams().size());
}

// A computer-run team drawn uniformly from the IDs 0 to teamCount - 2, leaving out the user's
// own team: an offer the user's team made to itself would, once opened, give his assets away to
// whichever team was the last partner. -1 when no team is left to draw.
int DrawOtherTeamID(int teamCount, int userTeamID) {
    const int highestDrawn = teamCount - 2;
    const bool userAmongThem = userTeamID >= 0 && userTeamID <= highestDrawn;
    const int candidates = highestDrawn + 1 - (userAmongThem ? 1 : 0);
    if (candidates <= 0) {
        return -1;
    }
    const int drawn = engine::Random::Range(0, candidates);
    // Skips over the user's ID. With 32 teams and the user at 5, IDs 0 to 30 less his own leave 30
    // candidates: a drawn 4 stays 4, a 5 becomes 6 and a 29 becomes 30. A user at 31 is outside
    // the range, so nothing is shifted.
    return userAmongThem && drawn >= userTeamID ? drawn + 1 : drawn;
}

// Compares shared pointers, so two records with equal IDs count as different assets.
bool Contains(const std::vector<TradeablePtr>& assets, const TradeablePtr& asset) {
    return std::find(assets.begin(), assets.end(), asset) != assets.end();
}

void EraseFirst(std::vector<TradeablePtr>& assets, const TradeablePtr& asset) {
    const auto found = std::find(assets.begin(), assets.end(), asset);
    if (found != assets.end()) {
        assets.erase(found);
    }
}

template <class Record>
bool HoldsRecord(const std::vector<std::shared_ptr<Record>>& held,
                 const std::shared_ptr<Record>& record) {
    return std::find(held.begin(), held.end(), record) != held.end();
}

// By identity: after a load the league holds new records, and an old one must not move.
bool Holds(const Team& team, const TradeablePtr& asset) {
    return Contains(team.GetTradeAssets(), asset);
}

// The search goes on behind each token in the source text, so a value that itself contains the
// token is not expanded again. The token must not be empty: an empty one would match without
// advancing and the loop would not end.
std::string ReplaceAll(std::string_view text, std::string_view token, const std::string& value) {
    std::string result;
    size_t start = 0;
    while (true) {
        const size_t found = text.find(token, start);
        if (found == std::string_view::npos) {
            result.append(text.substr(start));
            return result;
        }
        result.append(text.substr(start, found - start));
        result.append(value);
        start = found + token.size();
    }
}

void OpenScreenForTeam(Navigation& navigator, Presentation presentation, CanvasKey key,
                       const TeamPtr& team) {
    if (team == nullptr) {
        navigator.GoToScreen(presentation, key);
        return;
    }
    navigator.GoToScreen(presentation, key, team);
}

TradeablePtr FindUserAsset(const Team& userTeam, const std::string& assetID) {
    for (const TradeablePtr& asset : userTeam.GetTradeAssets()) {
        if (asset->GetTradeableID() == assetID) {
            return asset;
        }
    }
    return nullptr;
}

}  // namespace

// --- Offer row ---

void TradeOfferItem::SetTradeOffer(const GameContext& context, const TradeOfferEntry& entry) {
    _offer = entry.first;
    _assetID = entry.second;
    // Rows are reused for other offers, so the old text and flag go first; each early return below
    // then leaves a hidden row.
    _tradeOfferText.clear();
    _shown = false;
    if (_offer == nullptr) {
        return;
    }
    const std::optional<TradeOffer::ResolvedAssets> assets = ResolveAssets(context, *_offer);
    if (!assets || assets->first.empty() || assets->second.empty()) {
        return;
    }
    const TeamPtr userTeam = FindTeam(context, UserTeamID(context));
    const TeamPtr offeringTeam = FindTeam(context, _offer->GetOfferingTeamID());
    const TradeablePtr asset = userTeam ? FindUserAsset(*userTeam, _assetID) : nullptr;
    if (offeringTeam == nullptr || asset == nullptr) {
        engine::Log::Warning("No asset found with id " + _assetID);
        return;
    }
    const std::string& teamName = offeringTeam->GetTeamName();
    if (const auto player = std::dynamic_pointer_cast<Player>(asset)) {
        _tradeOfferText = teamName + " trade offer for " + player->GetFullName();
    } else if (const auto pick = std::dynamic_pointer_cast<DraftPick>(asset)) {
        _tradeOfferText =
            fmt::format("{0} trade offer for pick #{1}", teamName, pick->GetTotalPickNumber());
    }
    // Counts the requested assets still held: two of them give, say, "Team A trade offer for pick
    // #12 + more".
    if (assets->first.size() > 1) {
        _tradeOfferText += " + more";
    }
    _shown = true;
}

// Order matters: the offer leaves its holder before the tab is redrawn, the old trade is cleared
// before the new assets go in, and the acceptance comes last because AddAssetToTrade resets it.
// The redraw refills the tab's rows, so the call must be made on a copy of the row, as PressOffer
// does.
void TradeOfferItem::Open(const GameContext& context,
                          const std::function<void()>& drawTradeTab) const {
    if (_offer == nullptr) {
        engine::Log::Warning("An offer row without an offer cannot be opened");
        return;
    }
    const std::vector<TradeAssetWrapper>& requested = _offer->GetIncludedTeammates();
    const TeamPtr userTeam = FindTeam(context, UserTeamID(context));
    if (!requested.empty() && userTeam != nullptr) {
        if (const TradeablePtr holder = requested.front().GetTradeable(*userTeam)) {
            holder->RemoveTradeOffer(_offer);
        }
    }
    if (drawTradeTab) {
        drawTradeTab();
    }
    OnNewTradeOpened.Raise(true);
    AddAssetsToTrade(context, *_offer);
    OnTradeOfferOpened.Raise();
}

void TradeOfferItem::Decline(const GameContext& context) const {
    if (_offer == nullptr) {
        engine::Log::Warning("An offer row without an offer cannot be turned down");
        return;
    }
    const TeamPtr userTeam = FindTeam(context, UserTeamID(context));
    if (userTeam == nullptr) {
        return;
    }
    for (const TradeAssetWrapper& requested : _offer->GetIncludedTeammates()) {
        if (const TradeablePtr holder = requested.GetTradeable(*userTeam)) {
            holder->RemoveTradeOffer(_offer);
        }
    }
}

void TradeOfferItem::AddAssetsToTrade(const GameContext& context, const TradeOffer& offer) {
    const std::optional<TradeOffer::ResolvedAssets> assets = ResolveAssets(context, offer);
    if (!assets) {
        return;
    }
    const int userTeamID = UserTeamID(context);
    for (const TradeablePtr& asset : assets->first) {
        asset->AddToTrade(userTeamID);
    }
    for (const TradeablePtr& asset : assets->second) {
        asset->AddToTrade(offer.GetOfferingTeamID());
    }
}

// --- Trading system ---

TradingSystem::TradingSystem(GameContext& context) : _context(context) {}

// Must run once: without it adds, removals and advances go unheard, and a second run would
// subscribe every handler twice.
void TradingSystem::Awake() {
    _subscriptions.push_back(Player::OnAddedToTrade.Subscribe(
        [this](int team, const PlayerPtr& player) { AddAssetToTrade(team, player); }));
    _subscriptions.push_back(DraftPick::OnAddedToTrade.Subscribe(
        [this](int team, const TradeablePtr& pick) { AddAssetToTrade(team, pick); }));
    _subscriptions.push_back(TeamAsset::OnRemoveFromTrade.Subscribe(
        [this](int teamIndex, const TradeablePtr& asset) { RemoveFromTrade(teamIndex, asset); }));
    _subscriptions.push_back(TradeOfferItem::OnNewTradeOpened.Subscribe(
        [this](bool toTradeScreen) { ClearTrades(toTradeScreen); }));
    _subscriptions.push_back(GameManager::OnAdvance.Subscribe(
        [this](SeasonStage stage, int week) { GenerateTradeForPlayer(stage, week); }));
    _subscriptions.push_back(
        TradeOfferItem::OnTradeOfferOpened.Subscribe([this]() { SetTradeWillingnessToTrue(); }));
    // Listening to its own event means that a method that changes the lists need not call
    // JudgeTrade itself.
    _subscriptions.push_back(OnAssetsUpdated.Subscribe(
        [this](int teamIndex, int teamID, const std::vector<TradeablePtr>& assets, bool reload) {
            CheckTradeWillingness(teamIndex, teamID, assets, reload);
        }));
}

// Sorts the asset to a side by team ID: the user's own goes to A, any other to B. A duplicate
// returns before the flag is reset, so adding an asset of an opened offer again does not lose the
// partner's acceptance.
void TradingSystem::AddAssetToTrade(int team, const TradeablePtr& assetToAdd) {
    if (assetToAdd == nullptr) {
        engine::Log::Warning("No asset given to put into the trade");
        return;
    }
    _teamAID = UserTeamID(_context);
    if (team == _teamAID) {
        if (Contains(_teamATradingAssets, assetToAdd)) {
            return;
        }
        _teamATradingAssets.push_back(assetToAdd);
    } else {
        if (Contains(_teamBTradingAssets, assetToAdd)) {
            return;
        }
        // A trade has one partner. If B holds two picks of team 4 and a player of team 9 is added,
        // both picks are dropped, B becomes that player alone and the partner is 9.
        if (team != _teamBID) {
            _teamBID = team;
            _teamBTradingAssets = {assetToAdd};
        } else {
            _teamBTradingAssets.push_back(assetToAdd);
        }
    }
    // Also on a change of partner: an opened offer is accepted only as it was offered.
    _willAlwaysAccept = false;
    UpdateBothTeamsAssets(true);
}

// Despite its name, teamID is the side, 0 for the user and 1 for the partner.
void TradingSystem::RemoveFromTrade(int teamID, const TradeablePtr& asset) {
    if (teamID != 0 && teamID != 1) {
        engine::Log::Warning(fmt::format("No trade side {0} to remove an asset from", teamID));
        return;
    }
    // Any removal makes the trade one the partner did not offer, so it is judged by value again.
    _willAlwaysAccept = false;
    if (teamID == 0) {
        EraseFirst(_teamATradingAssets, asset);
        UpdateBothTeamsAssets(true);
        return;
    }
    EraseFirst(_teamBTradingAssets, asset);
    UpdateBothTeamsAssets(true);
    if (_teamBTradingAssets.empty()) {
        // Comes after the update, which has just drawn the partner's panel with _teamBID; this
        // event blanks it.
        OnTradeCompleted.Raise();
        // With B empty, the judgement in the update can come out as accepted: 50 sent against 0
        // required passes the value test. This switches the button off again.
        UpdateAcceptButtonAndText(false, "");
    }
}

// _teamBID is kept: JudgeTrade then gets past its partner test and resets the verdict for the
// emptied trade.
void TradingSystem::ClearTrades(bool toTradeScreen) {
    _teamAID = UserTeamID(_context);
    _teamATradingAssets = {};
    _teamBTradingAssets = {};
    _willAlwaysAccept = false;
    UpdateBothTeamsAssets(toTradeScreen);
}

void TradingSystem::SetTradeWillingnessToTrue() {
    _willAlwaysAccept = true;
    // No asset changes here, so no update event would bring the new verdict.
    JudgeTrade();
}

void TradingSystem::StartNewTrade() {
    _teamAID = UserTeamID(_context);
    _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::TeamOverview,
                                    _context.League().GetTeamsSortedByID());
}

void TradingSystem::UpdateBothTeamsAssets(bool reloadScreen) {
    if (OnAssetsUpdated.ListenerCount() == 0) {
        return;
    }
    // Copies, so that a listener that changes the trade cannot change the list it is reading.
    const std::vector<TradeablePtr> sideA = _teamATradingAssets;
    OnAssetsUpdated.Raise(0, _teamAID, sideA, reloadScreen);
    // Copied only after the first event, so a change a listener made to side B during it is
    // included.
    const std::vector<TradeablePtr> sideB = _teamBTradingAssets;
    OnAssetsUpdated.Raise(1, _teamBID, sideB, reloadScreen);
}

// The arguments describe one side, while a verdict needs both, so they are ignored. Both lists are
// set before the first event, so even the judgement after side 0 sees the whole trade.
void TradingSystem::CheckTradeWillingness(int, int, const std::vector<TradeablePtr>&, bool) {
    JudgeTrade();
}

// The order of the tests decides: no partner leaves the verdict alone, an empty trade clears it,
// an opened offer is accepted without looking at cap or value, and the rest is left to TradeRules.
void TradingSystem::JudgeTrade() {
    if (_teamBID == -1) {
        return;
    }
    if (IsEmptyTrade()) {
        ShowVerdict(false, 0.0f, {}, "");
        return;
    }
    const int sent = GetTotalTradeValue(_teamATradingAssets);
    const int received = GetTotalTradeValue(_teamBTradingAssets);
    if (_willAlwaysAccept) {
        ShowVerdict(true, 1.0f, kWillAcceptLog, _willAcceptString);
        return;
    }
    const bool payrollAllowed =
        CheckTradeEligibility(_teamBID, _teamATradingAssets, _teamBTradingAssets);
    // With 80 sent for 100 and a factor of 1, 100 is required, so the trade is refused at a fill
    // of 0.8. A factor of 0.75 lowers the requirement to 75 and the same trade is accepted.
    const TradeRules::Judgement judgement =
        TradeRules::Judge(sent, received, NegotiatorFactor(), payrollAllowed);
    switch (judgement.verdict) {
        case TradeRules::Verdict::Accept:
            ShowVerdict(true, judgement.fill, kWillAcceptLog, _willAcceptString);
            return;
        // This fill leaves the factor out: 80 against 100 gives 0.8 whatever the negotiator, and
        // 120 against 100 gives 1.2, which GetTradeWillingnessFill clamps to 1.
        case TradeRules::Verdict::OverSalaryCap:
            ShowVerdict(false, judgement.fill, kSalaryCapIssuesLog, _overSalaryCapString);
            return;
        case TradeRules::Verdict::ValueTooLow:
            ShowVerdict(false, judgement.fill, kTradeValueIssuesLog, _tradeValueTooLowString);
            return;
    }
}

float TradingSystem::NegotiatorFactor() const {
    return _context.Staff().GetBetterTradePercentage();
}

void TradingSystem::ShowVerdict(bool willAccept, float fill, std::string_view logLine,
                                std::string_view text) {
    if (!logLine.empty()) {
        engine::Log::Info(logLine);
    }
    // The fill is set first so that the screen repaints the whole verdict on the one event.
    _tradeWillingnessBar = fill;
    UpdateAcceptButtonAndText(willAccept, text);
}

// A single empty side does not make the trade empty. The last test applies when the user has taken
// over the team that was his last partner, since ClearTrades renews _teamAID and keeps _teamBID.
bool TradingSystem::IsEmptyTrade() const {
    return (_teamATradingAssets.empty() && _teamBTradingAssets.empty()) || _teamBID == _teamAID;
}

void TradingSystem::UpdateAcceptButtonAndText(bool willAccept, std::string_view text) {
    _willAcceptText = text.find(kTeamNameToken) == std::string_view::npos
                          ? std::string(text)
                          : ReplaceAll(text, kTeamNameToken, GetPartnerName());
    _confirmTradeButtonEnabled = willAccept;
    OnVerdictUpdated.Raise();
}

std::string TradingSystem::GetPartnerName() const {
    const TeamPtr partner = FindTeam(_context, _teamBID);
    return partner ? partner->GetTeamName() : std::string();
}

int TradingSystem::GetTotalTradeValue(const std::vector<TradeablePtr>& assets) {
    return AITrader::GetTotalTradeValue(assets);
}

bool TradingSystem::CheckTradeEligibility(int teamID,
                                          const std::vector<TradeablePtr>& assetsToReceive,
                                          const std::vector<TradeablePtr>& assetsToSendAway) const {
    // The net change of the team's payroll: receiving 12M and sending 9M gives +3M, and sending
    // more than it receives goes negative. Picks add nothing.
    int64_t difference = 0;
    for (const TradeablePtr& asset : assetsToReceive) {
        if (const auto* player = dynamic_cast<const Player*>(asset.get())) {
            difference += player->GetContract().GetYearlySalary();
        }
    }
    for (const TradeablePtr& asset : assetsToSendAway) {
        if (const auto* player = dynamic_cast<const Player*>(asset.get())) {
            difference -= player->GetContract().GetYearlySalary();
        }
    }
    return CheckSalaryForSalaryCap(teamID, difference);
}

// totalSalary is a net change, not a full payroll: a team at 100M with +3M is tested at 103M. A
// team that cannot be found fails, which JudgeTrade shows as a salary cap refusal.
bool TradingSystem::CheckSalaryForSalaryCap(int teamID, int64_t totalSalary) const {
    const TeamPtr team = FindTeam(_context, teamID);
    if (team == nullptr) {
        return false;
    }
    const int64_t payroll = static_cast<int64_t>(team->GetTotalSalaryAmount()) + totalSalary;
    return PartnerCap().AllowsPartnerInTrade(payroll);
}

int64_t TradingSystem::GetPartnerSalaryCap() const {
    return PartnerCap().configuredCap;
}

SalaryCap TradingSystem::PartnerCap() const {
    // The bought increase raises the user's cap only.
    return SalaryCap{_context.CapInForce().configuredCap, 0.0f};
}

float TradingSystem::GetTradeWillingnessFill() const {
    return std::clamp(_tradeWillingnessBar, 0.0f, 1.0f);
}

// Gems come into it only once the partner accepts and every asset is still in place. When assets
// had to be dropped, the press ends there, so the user sees the new verdict before pressing again.
void TradingSystem::PressConfirmTradeButton() {
    if (!_confirmTradeButtonEnabled) {
        engine::Log::Info("The trade is not confirmed: the partner does not accept it");
        return;
    }
    if (DropAssetsNoLongerHeld()) {
        return;
    }
    if (!_context.Game().CheckBuyItem(kConfirmTradeCost)) {
        OpenStoreBehindTransition();
        return;
    }
    ConfirmTrade();
}

bool TradingSystem::DropAssetsNoLongerHeld() {
    const TeamPtr userTeam = FindTeam(_context, _teamAID);
    const TeamPtr partner = FindTeam(_context, _teamBID);
    const size_t before = _teamATradingAssets.size() + _teamBTradingAssets.size();
    // A team that cannot be found holds nothing, so its whole side is dropped.
    std::erase_if(_teamATradingAssets, [&userTeam](const TradeablePtr& asset) {
        return userTeam == nullptr || !Holds(*userTeam, asset);
    });
    std::erase_if(_teamBTradingAssets, [&partner](const TradeablePtr& asset) {
        return partner == nullptr || !Holds(*partner, asset);
    });
    if (_teamATradingAssets.size() + _teamBTradingAssets.size() == before) {
        return false;
    }
    engine::Log::Warning(
        "The trade is not confirmed: assets that have left their teams were taken out of it");
    _willAlwaysAccept = false;
    UpdateBothTeamsAssets(false);
    return true;
}

void TradingSystem::OpenStoreBehindTransition() const {
    _context.Transition().StartTransition(
        [this] { _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Store); });
}

void TradingSystem::ConfirmTrade() {
    const int sent = GetTotalTradeValue(_teamATradingAssets);
    const int received = GetTotalTradeValue(_teamBTradingAssets);
    _context.Events().TradeConfirmed(sent, received);
    const std::vector<TradeablePtr> sentAssets = _teamATradingAssets;
    const std::vector<TradeablePtr> receivedAssets = _teamBTradingAssets;
    // Both lists are fixed beforehand, so an asset moved to the partner here is not picked up
    // again by the second call.
    TradeAssets(_teamAID, _teamBID, sentAssets);
    TradeAssets(_teamBID, _teamAID, receivedAssets);
    // The trade is cleared before OnTradeCompleted, because clearing redraws the partner's panel
    // with his name and the event then blanks it.
    ClearTrades(false);
    UpdateAcceptButtonAndText(false, "");
    OnTradeCompleted.Raise();
    const TeamPtr userTeam = FindTeam(_context, _teamAID);
    // The menu goes in first as the base and the team screen is laid over it; in the other order
    // the replacement would come after the overlay.
    OpenScreenForTeam(_context.Navigator(), Presentation::Replace, CanvasKey::MainMenu, userTeam);
    OpenScreenForTeam(_context.Navigator(), Presentation::Overlay, CanvasKey::Team, userTeam);
    _context.Notifications().ShowNotification(kTradeConfirmedText, NotificationType::Success,
                                              kTradeConfirmedNotificationSeconds);
}

void TradingSystem::TradeAssets(int currentTeamID, int newTeamID,
                                const std::vector<TradeablePtr>& assets) {
    for (const TradeablePtr& asset : assets) {
        bool moved = false;
        if (const auto player = std::dynamic_pointer_cast<Player>(asset)) {
            moved = TradePlayer(currentTeamID, newTeamID, player);
        } else if (const auto pick = std::dynamic_pointer_cast<DraftPick>(asset)) {
            moved = TradePick(currentTeamID, newTeamID, pick);
        } else {
            engine::Log::Warning("An asset that is neither a player nor a pick cannot be traded");
        }
        // Offers ask for assets of the user's team by ID, so they lapse with a move; an asset that
        // stayed put keeps its offers.
        if (moved) {
            asset->RemoveTradeOffers();
        }
    }
}

bool TradingSystem::TradePlayer(int currentTeamID, int newTeamID, const PlayerPtr& player) {
    const TeamPtr from = FindTeam(_context, currentTeamID);
    const TeamPtr to = FindTeam(_context, newTeamID);
    if (player == nullptr || from == nullptr || to == nullptr) {
        engine::Log::Warning("A player cannot be traded without both teams");
        return false;
    }
    // Tested before anything moves: adding a player whom the giving team does not hold could put
    // one record on two teams.
    if (!HoldsRecord(from->GetPlayersFromTeam(), player)) {
        engine::Log::Warning(fmt::format("No player found with id {0} on {1}; he is not traded",
                                         player->GetPlayerID(), from->GetTeamName()));
        return false;
    }
    from->RemovePlayer(player);
    to->AddPlayer(player);
    // The receiving team comes before the giving one here, the reverse of this method's
    // parameters.
    LogTransaction(TransactionKind::Trade, Transaction::kNow, Transaction::kNow, player.get(),
                   to->GetTeamID(), from->GetTeamID());
    return true;
}

// Works as TradePlayer does, but no transaction is logged for a pick.
bool TradingSystem::TradePick(int currentTeamID, int newTeamID, const DraftPickPtr& pick) {
    const TeamPtr from = FindTeam(_context, currentTeamID);
    const TeamPtr to = FindTeam(_context, newTeamID);
    if (pick == nullptr || from == nullptr || to == nullptr) {
        engine::Log::Warning("A draft pick cannot be traded without both teams");
        return false;
    }
    if (!HoldsRecord(from->GetDraftPicks(), pick)) {
        engine::Log::Warning(fmt::format("No draft pick found with id {0} on {1}; it is not traded",
                                         pick->GetPickID(), from->GetTeamName()));
        return false;
    }
    from->RemoveDraftPick(pick);
    to->AddDraftPick(pick);
    return true;
}

// Stage and week play no part. One or two attempts are made; each draws its own team and value, so
// the same team can come up twice, and an attempt without a team is skipped.
void TradingSystem::GenerateTradeForPlayer(SeasonStage, int) {
    const int count = engine::Random::Range(1, 3);
    const int userTeamID = UserTeamID(_context);
    const TeamPtr userTeam = FindTeam(_context, userTeamID);
    if (userTeam == nullptr) {
        return;
    }
    // Tested once, before the loop: a team exactly at the limit still gets this advance's offers
    // and can go past it.
    if (static_cast<int>(userTeam->GetAllTradeOffers().size()) > kMaximumHeldOffersForNewOffers) {
        return;
    }
    const int teamCount = LeagueTeamCount(_context);
    const AITrader trader;
    for (int i = 0; i < count; ++i) {
        const int offeringTeamID = DrawOtherTeamID(teamCount, userTeamID);
        // The upper bound of Range is exclusive, so the added 1 lets the maximum itself be drawn.
        const int tradeValue =
            engine::Random::Range(kMinimumAdvanceTradeValue, kMaximumAdvanceTradeValue + 1);
        const TeamPtr offeringTeam = offeringTeamID >= 0 ? FindTeam(_context, offeringTeamID) : nullptr;
        if (offeringTeam == nullptr) {
            continue;
        }
        trader.GenerateOffer(userTeam->GetTradeAssets(), offeringTeamID, tradeValue,
                             offeringTeam->GetTradeAssets());
    }
}

// The offered assets are taken from _teamBID, while teamID is handed on as the offering team. Both
// have to be the same team, or GetAssets would look for the assets on a roster that does not hold
// them.
TradeOfferPtr TradingSystem::GetTradeOffer(int teamID) {
    const TeamPtr partner = FindTeam(_context, _teamBID);
    if (partner == nullptr) {
        return nullptr;
    }
    return AITrader().GenerateOffer(_teamATradingAssets, teamID,
                                    GetTotalTradeValue(_teamATradingAssets),
                                    partner->GetTradeAssets());
}

// teamToOffer is a side, asked to match the worth of the other side from its own assets: for side
// 1 and an A side worth 80, the trader gets the partner's assets and the value 80. No result means
// a bad side or a missing team.
std::optional<std::vector<TradeablePtr>> TradingSystem::GetOffer(int teamToOffer) {
    if (teamToOffer != 0 && teamToOffer != 1) {
        return std::nullopt;
    }
    const bool fromPartner = teamToOffer == 1;
    const TeamPtr payer = FindTeam(_context, fromPartner ? _teamBID : _teamAID);
    if (payer == nullptr) {
        return std::nullopt;
    }
    const int value = GetTotalTradeValue(fromPartner ? _teamATradingAssets : _teamBTradingAssets);
    return AITrader().GenerateOffer(value, payer->GetTradeAssets());
}

void TradingSystem::GenerateRandomAITrade() {
    _teamAID = UserTeamID(_context);
    const TeamPtr userTeam = FindTeam(_context, _teamAID);
    const int partnerID = DrawOtherTeamID(LeagueTeamCount(_context), _teamAID);
    const TeamPtr partner = partnerID >= 0 ? FindTeam(_context, partnerID) : nullptr;
    // Tested before the lists are touched, so a failure leaves the assets of the current trade
    // standing.
    if (userTeam == nullptr || partner == nullptr) {
        engine::Log::Warning("No random trade: the league has no partner for the user's team");
        return;
    }
    _teamATradingAssets = {};
    if (!userTeam->GetPlayersFromTeam().empty()) {
        _teamATradingAssets.push_back(userTeam->GetPlayersFromTeam().front());
    }
    if (!userTeam->GetDraftPicks().empty()) {
        _teamATradingAssets.push_back(userTeam->GetDraftPicks().front());
    }
    // Both the partner and side A must be set before GetTradeOffer, which reads them from the
    // members.
    _teamBID = partnerID;
    _teamBTradingAssets = {};
    if (const TradeOfferPtr offer = GetTradeOffer(partnerID)) {
        if (const auto assets = offer->GetAssets(*userTeam, *partner)) {
            _teamBTradingAssets = assets->second;
        }
    }
    _willAlwaysAccept = false;
    UpdateBothTeamsAssets(true);
}

void TradingSystem::DebugCounterOffer() {
    // With no partner there is no offer, and side B is emptied.
    _teamBTradingAssets = GetOffer(1).value_or(std::vector<TradeablePtr>{});
    _willAlwaysAccept = false;
    UpdateBothTeamsAssets(true);
}

// A text already on screen is not changed; the new strings appear with the next judgement. They
// may contain kTeamNameToken, which is replaced only when shown.
void TradingSystem::SetVerdictStrings(std::string tradeValueTooLow, std::string overSalaryCap,
                                      std::string willAccept) {
    _tradeValueTooLowString = std::move(tradeValueTooLow);
    _overSalaryCapString = std::move(overSalaryCap);
    _willAcceptString = std::move(willAccept);
}

}  // namespace cw
