/*
 * Keeps a displayable copy of the trade under way and turns presses into navigation or requests to
 * the trading system. Asset changes arrive as events, one per side, and FillPanel rebuilds that
 * side's panel from them; verdict, fill and button state are not stored here but read from the
 * trading system when asked. Presses do not edit the asset lists directly: a removal goes out as
 * an event and comes back as a fresh fill. Changes to the panels or the verdict end in OnChanged,
 * the signal to repaint.
 */
#include "offseason/TradeScreenModel.h"

#include <fmt/format.h>

#include <memory>

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "engine/Log.h"
#include "model/Contract.h"
#include "model/Extensions.h"
#include "model/Player.h"
#include "model/Team.h"
#include "offseason/DraftPick.h"
#include "offseason/ITradeable.h"
#include "offseason/TradingSystem.h"
#include "persistence/LocalSaveManager.h"
#include "season/LeagueSystem.h"
#include "ui/Navigation.h"
#include "ui/StoreFallback.h"

namespace cw {

namespace {

// Expects a non-null player, which SlotFor ensures by its cast. The pick texts stay empty, and
// profileShown is what later lets PressProfile act.
TradeAssetSlot PlayerSlot(const PlayerPtr& player) {
    TradeAssetSlot slot;
    slot.kind = TradeAssetSlot::Kind::Player;
    slot.asset = player;
    slot.portrait = player->GetPlayerPortrait();
    slot.name = player->GetFullName();
    slot.position = player->GetPosition();
    slot.rating = std::to_string(player->CalculateRatingForPosition());
    slot.age = std::to_string(player->GetAge());
    slot.contractYearlyValue =
        Extensions::ConvertToMonetaryString(player->GetContract().GetYearlySalary());
    slot.contractLength = fmt::format(fmt::runtime(TradeScreenModel::kContractLengthFormat),
                                      player->GetContract().GetYearsOnContract());
    slot.profileShown = true;
    return slot;
}

TradeAssetSlot PickSlot(const DraftPickPtr& pick) {
    TradeAssetSlot slot;
    slot.kind = TradeAssetSlot::Kind::Pick;
    slot.asset = pick;
    slot.pickNumber = pick->GetPickDataString();
    slot.pickYear = TradeScreenModel::kPickYearText;
    return slot;
}

// A null asset, or one of neither kind, gives an empty slot, because both casts yield null and
// fall through.
TradeAssetSlot SlotFor(const TradeablePtr& asset) {
    if (const auto player = std::dynamic_pointer_cast<Player>(asset)) {
        return PlayerSlot(player);
    }
    if (const auto pick = std::dynamic_pointer_cast<DraftPick>(asset)) {
        return PickSlot(pick);
    }
    return {};
}

bool IsSide(int teamIndex) {
    return teamIndex == TradeScreenModel::kUserSide || teamIndex == TradeScreenModel::kPartnerSide;
}

}  // namespace

TradeScreenModel::TradeScreenModel(GameContext& context) : _context(context) {
    for (int i = 0; i < 2; ++i) {
        _panels[static_cast<size_t>(i)].teamIndex = i;
        // The slot vectors get their full size once; FillPanel overwrites entries in place, so
        // SlotAt can check against kAssetSlots alone.
        _panels[static_cast<size_t>(i)].slots.resize(kAssetSlots);
    }
    // Only static events here: the systems may not exist yet when a screen builds its model.
    _subscriptions.push_back(TradingSystem::OnAssetsUpdated.Subscribe(
        [this](int teamIndex, int teamID, const std::vector<TradeablePtr>& assets, bool reload) {
            UpdateTeamAssets(teamIndex, teamID, assets, reload);
        }));
    _subscriptions.push_back(TradingSystem::OnTradeCompleted.Subscribe([this] { SetTeamID(); }));
    _subscriptions.push_back(
        TradingSystem::OnVerdictUpdated.Subscribe([this] { OnChanged.Raise(); }));
    // The trade on screen holds records of the league it was built in; once another league is
    // loaded or started they would show as stale rows and count in the verdict.
    _subscriptions.push_back(GameManager::OnGameStarted.Subscribe(
        [this](SeasonStage, int) { _context.Trading().ClearTrades(false); }));
    _subscriptions.push_back(LocalSaveManager::OnGameLoaded.Subscribe(
        [this](SeasonStage, int) { _context.Trading().ClearTrades(false); }));
}

// Unlike SlotAt, this has no failing index: anything but the partner's side gives the user's
// panel.
const TradeSidePanel& TradeScreenModel::Panel(int teamIndex) const {
    return _panels[teamIndex == kPartnerSide ? 1 : 0];
}

const std::string& TradeScreenModel::GetVerdictText() const {
    return _context.Trading().GetVerdictText();
}

float TradeScreenModel::GetFill() const {
    return _context.Trading().GetTradeWillingnessFill();
}

// Follows the button, not the bar: with 120 sent for 100 but the partner over the cap, the bar is
// full and still red.
ui::Color TradeScreenModel::GetFillColor() const {
    return IsConfirmEnabled() ? kAcceptFillColor : kRefuseFillColor;
}

bool TradeScreenModel::IsConfirmEnabled() const {
    return _context.Trading().IsConfirmTradeButtonEnabled();
}

std::string TradeScreenModel::GetConfirmText() const {
    return fmt::format(fmt::runtime(kConfirmText), TradingSystem::kConfirmTradeCost);
}

void TradeScreenModel::UpdateTeamAssets(int teamIndex, int teamID,
                                        const std::vector<TradeablePtr>& assets,
                                        bool reloadScreen) {
    // The flag is honoured before the side is checked, and it arrives with both sides' events, so
    // one change can request the trade screen twice.
    if (reloadScreen) {
        _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Trade);
    }
    if (!IsSide(teamIndex)) {
        return;
    }
    FillPanel(_panels[static_cast<size_t>(teamIndex)], teamID, assets);
    OnChanged.Raise();
}

// Only the panel is emptied, and the next asset event fills it again, so this must run after the
// trading system has sent its updates.
void TradeScreenModel::SetTeamID() {
    FillPanel(_panels[kPartnerSide], -1, {});
    OnChanged.Raise();
}

void TradeScreenModel::FillPanel(TradeSidePanel& panel, int teamID,
                                 const std::vector<TradeablePtr>& assets) {
    panel.teamID = teamID;
    // A negative ID means no team, so the league is not asked for it.
    const TeamPtr team = teamID >= 0 ? _context.League().GetTeam(teamID) : nullptr;
    panel.teamName = team != nullptr ? team->GetTeamName() : std::string();
    // The payroll each side takes on or sheds, so both can be weighed against the cap.
    panel.salaryTotal = 0;
    // Counts over the whole list, not just the visible slots: with eight players under contract,
    // six are shown and eight salaries are summed.
    for (const TradeablePtr& asset : assets) {
        if (const auto player = std::dynamic_pointer_cast<Player>(asset);
            player != nullptr && player->HasContract()) {
            panel.salaryTotal += player->GetContract().GetYearlySalary();
        }
    }
    if (team == nullptr) {
        panel.salaryText.clear();
    } else if (panel.salaryTotal == 0) {
        // Picks alone carry no salary.
        panel.salaryText = "No salaries";
    } else {
        panel.salaryText =
            "Salaries " + Extensions::ConvertToMonetaryString(panel.salaryTotal) + " a year";
    }
    // Replacing whole slots also drops an open menu, and slots past the end of the list become
    // empty.
    for (size_t i = 0; i < panel.slots.size(); ++i) {
        panel.slots[i] =
            i < assets.size() && assets[i] != nullptr ? SlotFor(assets[i]) : TradeAssetSlot{};
    }
}

TradeAssetSlot* TradeScreenModel::SlotAt(int teamIndex, int slot) {
    if (!IsSide(teamIndex) || slot < 0 || slot >= kAssetSlots) {
        engine::Log::Warning(fmt::format("No trade slot {0} on side {1}", slot, teamIndex));
        return nullptr;
    }
    return &_panels[static_cast<size_t>(teamIndex)].slots[static_cast<size_t>(slot)];
}

void TradeScreenModel::ToggleOverlay(TradeAssetSlot& slot, bool open) {
    // An empty slot has no menu, so a request to open one leaves it closed.
    slot.menuOpen = open && slot.kind != TradeAssetSlot::Kind::Empty;
    OnChanged.Raise();
}

void TradeScreenModel::PressAdd(int teamIndex, int slot) {
    const TradeAssetSlot* pressed = SlotAt(teamIndex, slot);
    if (pressed == nullptr || pressed->kind != TradeAssetSlot::Kind::Empty) {
        return;
    }
    const int teamID = Panel(teamIndex).teamID;
    LeagueSystem& league = _context.League();
    // A panel has no team until its first fill, and the partner's loses it again through
    // SetTeamID.
    if (teamID == -1) {
        _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::TeamOverview,
                                        league.TeamsByID());
        return;
    }
    if (const TeamPtr team = league.GetTeam(teamID)) {
        _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Team, team);
    }
}

void TradeScreenModel::PressAsset(int teamIndex, int slot) {
    if (TradeAssetSlot* pressed = SlotAt(teamIndex, slot)) {
        ToggleOverlay(*pressed, true);
    }
}

void TradeScreenModel::PressProfile(int teamIndex, int slot) {
    TradeAssetSlot* pressed = SlotAt(teamIndex, slot);
    if (pressed == nullptr || !pressed->profileShown) {
        return;
    }
    if (const auto player = std::dynamic_pointer_cast<Player>(pressed->asset)) {
        _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Player, player);
    }
    // The menu is closed behind the profile, so it is not still open on return.
    ToggleOverlay(*pressed, false);
}

void TradeScreenModel::PressRemove(int teamIndex, int slot) {
    TradeAssetSlot* pressed = SlotAt(teamIndex, slot);
    if (pressed == nullptr || pressed->asset == nullptr) {
        return;
    }
    // The removal redraws the panels, which closes the menu along with the slot.
    const TradeablePtr asset = pressed->asset;
    // Handling this event can overwrite the pressed slot, so it carries a copy of the asset
    // pointer. The index names the side, 0 or 1, not a team's ID.
    TeamAsset::OnRemoveFromTrade.Raise(teamIndex, asset);
}

void TradeScreenModel::PressCloseMenu(int teamIndex, int slot) {
    if (TradeAssetSlot* pressed = SlotAt(teamIndex, slot)) {
        ToggleOverlay(*pressed, false);
    }
}

void TradeScreenModel::PressConfirm() {
    TradingSystem& trading = _context.Trading();
    // Read before the press, since the press can complete the trade and switch the button off. A
    // balance equal to the cost is enough.
    const bool shortOfGems = trading.IsConfirmTradeButtonEnabled() &&
                             _context.Game().GetGems() < TradingSystem::kConfirmTradeCost;
    trading.PressConfirmTradeButton();
    if (shortOfGems) {
        const Navigation& navigator = _context.Navigator();
        ExplainShortBalance(
            _context, [&navigator](CanvasKey key) { return navigator.HasCanvas(key); },
            TradingSystem::kConfirmTradeCost, "confirm this trade");
    }
}

}  // namespace cw
