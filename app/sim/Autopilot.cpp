#include "app/sim/Autopilot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "core/GameContext.h"
#include "core/GameScene.h"
#include "core/PositionConfig.h"
#include "core/SalaryCap.h"
#include "economy/ChecklistView.h"
#include "model/Player.h"
#include "model/RuleSet.h"
#include "model/StartingLineup.h"
#include "model/Team.h"
#include "offseason/ContractNegotiationsSystem.h"
#include "offseason/DraftPlayerActions.h"
#include "offseason/DraftSystem.h"
#include "offseason/FreeAgents.h"
#include "offseason/ScoutingRanges.h"
#include "offseason/StaffSystem.h"
#include "offseason/TradeOffer.h"
#include "offseason/TradeRules.h"
#include "offseason/TradingSystem.h"
#include "season/LeagueSystem.h"
#include "services/RemoteConfigManager.h"

namespace cw::sim {

namespace {

// A regular season of the shipped configuration has about two hundred weeks at most, and the
// playoffs at most seven game days per round.
constexpr int kMaxAdvancesPerSeason = 1000;
// One frame per match and a few for the doors; a week that plays the rest of the season at once
// needs a frame for each of its matches.
constexpr int kMaxFramesToSettle = 100000;
// Bounds on loops that each make progress when they go round, so that a fault elsewhere shows
// as a clear failure rather than a hang.
constexpr int kMaxOfferTradesPerReview = 10;
constexpr int kMaxSigningsPerOffSeason = 40;
constexpr int kMaxPayrollSteps = 50;
constexpr int kMaxScoutingSteps = 5;
// Below this fraction the prospect screen shows no rating range at all.
constexpr float kFractionWithRatingRange = 0.2f;
constexpr float kFractionFullyScouted = 1.0f;

int PlayersAmong(const std::vector<TradeablePtr>& assets) {
    return static_cast<int>(std::count_if(assets.begin(), assets.end(), [](const auto& asset) {
        return dynamic_cast<const Player*>(asset.get()) != nullptr;
    }));
}

long long SalaryOf(const std::vector<TradeablePtr>& assets) {
    long long salary = 0;
    for (const TradeablePtr& asset : assets) {
        if (const auto* player = dynamic_cast<const Player*>(asset.get())) {
            salary += player->GetContract().GetYearlySalary();
        }
    }
    return salary;
}

bool WithinCap(const SalaryCap& cap, long long payroll) {
    return cap.Allows(static_cast<int>(payroll));
}

// What the prospect screen shows of a prospect's rating: the middle of the scouted range, the
// rating itself once he is fully scouted, nothing while the screen shows "?".
std::optional<float> ShownRating(const Player& prospect, float scoutBonus) {
    const float accuracy = prospect.GetScoutingPercentage(scoutBonus);
    if (accuracy < kFractionWithRatingRange) {
        return std::nullopt;
    }
    if (accuracy >= kFractionFullyScouted) {
        return static_cast<float>(prospect.GetRating());
    }
    const auto [low, high] = Extensions::GetRatingRangeNumbers(
        prospect.GetRating(), accuracy, Extensions::GetScoutingSeed(prospect));
    return 0.5f * static_cast<float>(low + high);
}

// A one-for-one trade that brings the payroll down, and what it costs the team.
struct SalaryTrade {
    PlayerPtr sent;
    PlayerPtr received;
    int partnerID = -1;
    long long saving = 0;
    int ratingLoss = 0;
};

// A trade that clears the whole excess beats one that does not; among those that do, the one
// that costs the fewest rating points; among those that do not, the largest saving.
bool Better(const SalaryTrade& candidate, const std::optional<SalaryTrade>& best,
            long long excess) {
    if (!best) {
        return true;
    }
    const bool covers = candidate.saving >= excess;
    const bool bestCovers = best->saving >= excess;
    if (covers != bestCovers) {
        return covers;
    }
    if (covers) {
        return candidate.ratingLoss < best->ratingLoss;
    }
    return candidate.saving > best->saving;
}

// Whether a player's contract runs past the coming season start.
bool Staying(const Player& player) {
    return player.HasContract() && player.GetContract().GetYearsOnContract() > 1;
}

// The team's players of a position who stay past the coming season start.
int StayingAt(const Team& team, const std::string& position) {
    const PlayerList& roster = team.GetPlayersFromTeam();
    return static_cast<int>(std::count_if(roster.begin(), roster.end(), [&](const PlayerPtr& p) {
        return p->GetPosition() == position && Staying(*p);
    }));
}

// The lowest-rated player of a position the roster holds more than two of: the one a coach lets
// go to make room; none when no position is crowded.
PlayerPtr WeakestOfACrowdedPosition(const PlayerList& roster) {
    PlayerPtr weakest;
    for (const PlayerPtr& player : roster) {
        const auto samePosition =
            std::count_if(roster.begin(), roster.end(), [&player](const PlayerPtr& p) {
                return p->GetPosition() == player->GetPosition();
            });
        if (samePosition > 2 && (!weakest || player->GetRating() < weakest->GetRating())) {
            weakest = player;
        }
    }
    return weakest;
}

}  // namespace

Autopilot::Autopilot(GameScene& game) : _game(game), _state(game.Game()), _league(game.League()) {}

// --- Shared ---

TeamPtr Autopilot::UserTeam() const {
    return _game.Context().UserTeam();
}

long long Autopilot::Payroll() const {
    const TeamPtr team = UserTeam();
    return team ? team->GetTotalSalaryAmount() : 0;
}

long long Autopilot::SalaryCapInForce() const {
    return std::llround(_game.Context().CapInForce().InForce());
}

bool Autopilot::Settle() {
    return _game.StepUntilIdle(kMaxFramesToSettle);
}

bool Autopilot::Fail(std::string problem) {
    _problem = std::move(problem);
    return false;
}

void Autopilot::Spend(int gemsBefore) {
    _tally.gemsSpent += std::max(gemsBefore - _state.GetGems(), 0);
}

// --- Season ---

bool Autopilot::PlayToOffSeason() {
    for (int advance = 0; advance < kMaxAdvancesPerSeason; ++advance) {
        if (_state.GetSeasonStage() == SeasonStage::OffSeason) {
            return true;
        }
        if (!Advance()) {
            return false;
        }
    }
    return _state.GetSeasonStage() == SeasonStage::OffSeason ||
           Fail(fmt::format("the season did not reach the off-season within {} advances",
                            kMaxAdvancesPerSeason));
}

bool Autopilot::Advance() {
    AssignMinutes();
    const int week = _state.GetCurrentWeek() + 1;
    _state.Advance();
    if (!Settle()) {
        return Fail(fmt::format("the advance into week {} did not finish within {} frames", week,
                                kMaxFramesToSettle));
    }
    ReviewTradeOffers();
    return true;
}

void Autopilot::AssignMinutes() {
    if (const TeamPtr team = UserTeam()) {
        StartingLineup::AutoAssignMinutes(team->GetPlayersFromTeam(),
                                          _game.Context().Rules().Matches().Policy());
    }
}

// --- Offers ---

void Autopilot::ReviewTradeOffers() {
    for (int trade = 0; trade < kMaxOfferTradesPerReview; ++trade) {
        if (!AcceptBestOffer()) {
            return;
        }
    }
}

bool Autopilot::AcceptBestOffer() {
    const TeamPtr user = UserTeam();
    TradingSystem* trading = &_game.Context().Trading();
    if (!user || _state.GetGems() < TradingSystem::kConfirmTradeCost) {
        return false;
    }
    std::optional<TradeOfferItem> best;
    long long bestGain = 0;
    for (const TradeOfferEntry& entry : user->GetAllTradeOffers()) {
        TradeOfferItem row;
        row.SetTradeOffer(_game.Context(), entry);
        const TeamPtr offering = _league.GetTeam(entry.first->GetOfferingTeamID());
        const auto assets =
            row.IsShown() && offering ? entry.first->GetAssets(*user, *offering) : std::nullopt;
        if (!assets) {
            continue;
        }
        const auto& [requested, offered] = *assets;
        const long long gain = static_cast<long long>(TradingSystem::GetTotalTradeValue(offered)) -
                               TradingSystem::GetTotalTradeValue(requested);
        if (gain > bestGain && KeepsRosterAndPayroll(requested, offered)) {
            best = row;
            bestGain = gain;
        }
    }
    if (!best) {
        return false;
    }
    best->Open(_game.Context());
    Settle();
    if (!trading->IsConfirmTradeButtonEnabled()) {
        // The opened offer has left its asset, so the next look does not find it again.
        ClearTradeUnderConstruction();
        return true;
    }
    const int gems = _state.GetGems();
    trading->PressConfirmTradeButton();
    Settle();
    if (_state.GetGems() < gems) {
        ++_tally.offersAccepted;
        Spend(gems);
    }
    return true;
}

// A trade may not take the roster below what the checklist asks for, nor shrink a roster that
// is already short, nor grow the squad past the largest one; and it may raise the payroll only
// while it stays under the cap.
bool Autopilot::KeepsRosterAndPayroll(const std::vector<TradeablePtr>& sent,
                                      const std::vector<TradeablePtr>& received) const {
    const TeamPtr user = UserTeam();
    if (!user) {
        return false;
    }
    const int roster = static_cast<int>(user->GetPlayersFromTeam().size());
    const int rosterAfter = roster - PlayersAmong(sent) + PlayersAmong(received);
    const int squad = roster + static_cast<int>(user->GetDraftPicks().size());
    const int squadAfter =
        squad - static_cast<int>(sent.size()) + static_cast<int>(received.size());
    if (rosterAfter < std::min(roster, kRosterTarget) ||
        squadAfter > std::max(squad, kLargestSquad)) {
        return false;
    }
    const long long payroll = Payroll();
    const long long payrollAfter = payroll - SalaryOf(sent) + SalaryOf(received);
    return payrollAfter <= payroll || WithinCap(_game.Context().CapInForce(), payrollAfter);
}

// --- Draft ---

bool Autopilot::RunDraft() {
    DraftSystem* draft = &_game.Context().Draft();
    const int steps =
        3 * _game.Context().Configuration().GetCurrentConfig().GetTotalDraftPicks() + 10;
    for (int step = 0; step < steps; ++step) {
        // The class is dropped when the draft ends.
        if (!draft->GetUpcomingDraftClass()) {
            return true;
        }
        if (draft->UserNowPicking()) {
            PickForUser();
        } else {
            draft->SimUntilUserPick();
        }
        Settle();
    }
    return Fail(fmt::format("the draft did not end; {} picks were made", draft->GetCurrentPick()));
}

void Autopilot::PickForUser() {
    const DraftClassPtr draftClass = _game.Context().Draft().GetUpcomingDraftClass();
    const PlayerList& ranked = draftClass->GetPlayers();
    const size_t count = std::min(ranked.size(), static_cast<size_t>(kProspectsToScout));
    const PlayerList candidates(ranked.begin(), ranked.begin() + static_cast<long>(count));
    for (const PlayerPtr& prospect : candidates) {
        ScoutProspect(prospect);
    }
    const PlayerPtr choice = ChooseProspect(candidates);
    if (!choice) {
        return;
    }
    DraftPlayerActions::PressDraftButton(_game.Context(), choice);
    if (!draftClass->Contains(choice)) {
        ++_tally.prospectsDrafted;
    }
}

void Autopilot::ScoutProspect(const PlayerPtr& prospect) {
    const int cost = DraftPlayerActions::GetScoutCost(_game.Context());
    for (int step = 0; step < kMaxScoutingSteps; ++step) {
        // The fractions are sums of fifths in single precision, so the target is approached
        // from just below.
        if (DraftPlayerActions::GetShownFraction(_game.Context(), *prospect) >=
                kScoutingTarget - 0.01f ||
            !DraftPlayerActions::IsScoutButtonEnabled(_game.Context(), *prospect) ||
            _state.GetGems() < cost + kGemReserve) {
            return;
        }
        const int gems = _state.GetGems();
        if (DraftPlayerActions::PressScoutButton(_game.Context(), prospect) !=
            DraftPlayerActions::ScoutResult::Scouted) {
            return;
        }
        ++_tally.scoutingSteps;
        Spend(gems);
    }
}

// The best rating the screen shows; the draft list's order decides between equals and for
// prospects who show no rating.
PlayerPtr Autopilot::ChooseProspect(const PlayerList& prospects) const {
    PlayerPtr choice = prospects.empty() ? nullptr : prospects.front();
    std::optional<float> best;
    const float scoutBonus = Extensions::GetScoutBonus(_game.Context().Staff());
    for (const PlayerPtr& prospect : prospects) {
        const std::optional<float> shown = ShownRating(*prospect, scoutBonus);
        if (shown && (!best || *shown > *best)) {
            best = shown;
            choice = prospect;
        }
    }
    return choice;
}

// --- Free agency ---

// The players whose contracts still run after the next season start.
int Autopilot::PlayersStaying() const {
    const TeamPtr user = UserTeam();
    if (!user) {
        return 0;
    }
    const PlayerList& roster = user->GetPlayersFromTeam();
    return static_cast<int>(std::count_if(roster.begin(), roster.end(), [](const PlayerPtr& p) {
        return p->HasContract() && p->GetContract().GetYearsOnContract() > 1;
    }));
}

// Until the roster is full both now, as the checklist counts it, and after the contracts that
// run out at the season start have ended: a roster that is full only until then would play the
// season short.
void Autopilot::SignFreeAgents() {
    FreeAgents* pool = &_game.Context().FreeAgency();
    for (int signing = 0; signing < kMaxSigningsPerOffSeason; ++signing) {
        const TeamPtr user = UserTeam();
        if (!user || (static_cast<int>(user->GetPlayersFromTeam().size()) >= kRosterTarget &&
                      PlayersStaying() >= kRosterTarget)) {
            return;
        }
        // The list as the free agency screen shows it when it opens.
        pool->LoadFreeAgents();
        const PlayerPtr choice = ChooseFreeAgent();
        if (!choice || !Sign(choice)) {
            return;
        }
    }
}

// The best-rated free agent whose demand fits under the cap, one of the user's own players
// included (his extension changes the payroll only by the raise); when nobody fits, the one who
// adds least to the payroll, and the payroll is seen to afterwards.
PlayerPtr Autopilot::ChooseFreeAgent() const {
    // Under the Classic rules any position will do, as it always has; otherwise a position the
    // team would open the season without comes first, while the pool has someone for it.
    const std::string needed =
        _game.Context().Rules().Kind() == RuleSetKind::Classic ? std::string() : MissingPosition();
    if (!needed.empty()) {
        if (PlayerPtr choice = ChooseFreeAgent(needed)) {
            return choice;
        }
    }
    return ChooseFreeAgent(std::string());
}

PlayerPtr Autopilot::ChooseFreeAgent(const std::string& position) const {
    const ContractNegotiationsSystem& talks = _game.Context().Contracts();
    const int userTeamID = _state.GetTeamID();
    const long long payroll = Payroll();
    PlayerPtr bestFitting;
    PlayerPtr cheapest;
    long long cheapestChange = 0;
    for (const PlayerPtr& player : _game.Context().FreeAgency().GetFreeAgents()) {
        if (!position.empty() && player->GetPosition() != position) {
            continue;
        }
        const long long demand = static_cast<long long>(std::ceil(talks.GetSalaryDemand(*player)));
        const long long change =
            demand -
            (player->GetTeamID() == userTeamID ? player->GetContract().GetYearlySalary() : 0);
        if (WithinCap(_game.Context().CapInForce(), payroll + change) &&
            (!bestFitting || player->GetRating() > bestFitting->GetRating())) {
            bestFitting = player;
        }
        if (!cheapest || change < cheapestChange) {
            cheapest = player;
            cheapestChange = change;
        }
    }
    return bestFitting ? bestFitting : cheapest;
}

void Autopilot::DecideExpiringContracts() {
    const TeamPtr user = UserTeam();
    if (!user) {
        return;
    }
    PlayerList expiring;
    std::vector<int> ratings;
    for (const PlayerPtr& player : user->GetPlayersFromTeam()) {
        ratings.push_back(player->GetRating());
        if (player->HasContract() && player->GetContract().GetYearsOnContract() == 1) {
            expiring.push_back(player);
        }
    }
    if (expiring.empty()) {
        return;
    }
    std::sort(ratings.begin(), ratings.end());
    const int median = ratings[ratings.size() / 2];
    for (const PlayerPtr& player : expiring) {
        const ContractNegotiationsSystem& talks = _game.Context().Contracts();
        const long long change =
            static_cast<long long>(std::ceil(talks.GetSalaryDemand(*player))) -
            player->GetContract().GetYearlySalary();
        const bool keep = player->GetRating() >= median && player->GetAge() < kOldestKept &&
                          WithinCap(_game.Context().CapInForce(), Payroll() + change);
        if (!keep || !Sign(player)) {
            _league.LetPlayerGo(player);
            Settle();
        }
    }
}

// A full roster without anybody for a position lets its weakest player of a crowded position
// go for the best free agent of the missing one.
void Autopilot::CoverMissingPositions() {
    for (int step = 0; step < kMaxPositionSignings; ++step) {
        const std::string needed = MissingPosition();
        const TeamPtr user = UserTeam();
        if (needed.empty() || !user) {
            return;
        }
        const PlayerPtr choice = ChooseFreeAgent(needed);
        if (!choice) {
            return;
        }
        if (PlayersStaying() >= kRosterTarget) {
            const PlayerPtr weakest = WeakestOfACrowdedPosition(user->GetPlayersFromTeam());
            if (!weakest || !_league.LetPlayerGo(weakest)) {
                return;
            }
            Settle();
        }
        if (!Sign(choice)) {
            return;
        }
    }
}

// More players than the target: the weakest of a crowded position go, as a computer-run team's
// would, so the team opens the season with the roster the rules keep.
void Autopilot::TrimRoster() {
    for (const TeamPtr user = UserTeam();
         user && static_cast<int>(user->GetPlayersFromTeam().size()) > kRosterTarget;) {
        const PlayerPtr weakest = WeakestOfACrowdedPosition(user->GetPlayersFromTeam());
        if (!weakest || !_league.LetPlayerGo(weakest)) {
            return;
        }
        Settle();
    }
}

std::string Autopilot::MissingPosition() const {
    const TeamPtr user = UserTeam();
    if (!user) {
        return {};
    }
    for (const Position& position :
         _game.Context().Configuration().GetCurrentConfig().PositionConfig.GetPositions()) {
        const PlayerList& roster = user->GetPlayersFromTeam();
        const bool covered = std::any_of(roster.begin(), roster.end(), [&](const PlayerPtr& p) {
            return p->GetPosition() == position.GetPositionName() && p->HasContract() &&
                   p->GetContract().GetYearsOnContract() > 1;
        });
        if (!covered) {
            return position.GetPositionName();
        }
    }
    return {};
}

bool Autopilot::Sign(const PlayerPtr& player) {
    ContractNegotiationsSystem& talks = _game.Context().Contracts();
    const int gems = _state.GetGems();
    if (gems < ContractNegotiationsSystem::kSigningCostInGems) {
        return false;
    }
    // The free agency row opens the player's screen, whose contract button opens the
    // negotiation; its two tiles start at the current contract.
    FreeAgents& pool = _game.Context().FreeAgency();
    const PlayerList& shown = pool.GetFreeAgents();
    const auto row = std::find(shown.begin(), shown.end(), player);
    pool.PressFreeAgent(static_cast<int>(row - shown.begin()));
    talks.InitializeNegotiations(player);
    talks.OfferSalary(static_cast<float>(player->GetContract().GetYearlySalary()));
    talks.SetContractLength(player->GetContract().GetYearsOnContract());
    // Then each tile is stepped up to what he asks for.
    const int length = std::clamp(
        std::max(static_cast<int>(std::ceil(talks.GetLengthDemand(*player))), kShortestSigning),
        static_cast<int>(ContractNegotiationsSystem::kShortestContract),
        static_cast<int>(ContractNegotiationsSystem::kLongestContract));
    talks.OfferSalary(std::ceil(talks.GetSalaryDemand(*player)));
    talks.SetContractLength(length);
    const bool ownPlayer = player->GetTeamID() == _state.GetTeamID();
    if (!talks.IsSignButtonEnabled() || talks.PressSignButton() != SigningOutcome::Signed) {
        return false;
    }
    Settle();
    ++_tally.signings;
    _tally.extensions += ownPlayer ? 1 : 0;
    Spend(gems);
    return true;
}

// --- Payroll ---

bool Autopilot::FitPayrollUnderCap() {
    int salaryTrades = 0;
    for (int step = 0; step < kMaxPayrollSteps; ++step) {
        if (WithinCap(_game.Context().CapInForce(), Payroll())) {
            return true;
        }
        if (salaryTrades < kMostSalaryTradesPerOffSeason && TradeSalaryAway()) {
            ++salaryTrades;
            continue;
        }
        if (!BuyCapIncrease()) {
            return Fail(fmt::format(
                "the payroll of {} stays over the cap of {}: no partner takes the salary and "
                "{} gems do not buy the increase",
                Payroll(), SalaryCapInForce(), _state.GetGems()));
        }
    }
    return WithinCap(_game.Context().CapInForce(), Payroll()) || Fail("the payroll could not be brought under the cap");
}

bool Autopilot::KeepsPositionCovered(const Team& team, const Player& sent, const Player& received) {
    const std::string& position = sent.GetPosition();
    const int left = StayingAt(team, position) - (Staying(sent) ? 1 : 0);
    return left > 0 || (received.GetPosition() == position && Staying(received));
}

bool Autopilot::TradeSalaryAway() {
    const TeamPtr user = UserTeam();
    TradingSystem* trading = &_game.Context().Trading();
    if (!user || _state.GetGems() < TradingSystem::kConfirmTradeCost) {
        return false;
    }
    const float judgeFactor = trading->NegotiatorFactor();
    const long long excess = Payroll() - SalaryCapInForce();
    // Under rules that ask for every position covered, the team's last player of a position is
    // traded only for another of it (under the Classic rules any trade will do, as it always has).
    const bool keepPositions = _game.Context().Rules().Kind() != RuleSetKind::Classic;
    std::optional<SalaryTrade> best;
    for (const PlayerPtr& sent : user->GetPlayersFromTeam()) {
        const int sentValue = sent->CalculateTradeValue();
        const int sentSalary = sent->GetContract().GetYearlySalary();
        for (const TeamPtr& partner : _league.GetTeams()) {
            if (partner->GetTeamID() == user->GetTeamID()) {
                continue;
            }
            for (const PlayerPtr& received : partner->GetPlayersFromTeam()) {
                if (keepPositions && !KeepsPositionCovered(*user, *sent, *received)) {
                    continue;
                }
                const SalaryTrade candidate{
                    sent, received, partner->GetTeamID(),
                    sentSalary - static_cast<long long>(received->GetContract().GetYearlySalary()),
                    sent->GetRating() - received->GetRating()};
                if (candidate.saving <= 0 || candidate.ratingLoss > kLargestRatingLossForSalary ||
                    !Better(candidate, best, excess)) {
                    continue;
                }
                // The partner's own judgement: the value it gets back, and its payroll.
                const bool accepted =
                    TradeRules::ValueAccepted(sentValue, received->CalculateTradeValue(),
                                              judgeFactor) &&
                    trading->CheckTradeEligibility(partner->GetTeamID(), {sent}, {received});
                if (accepted) {
                    best = candidate;
                }
            }
        }
    }
    return best && MakeTrade(best->sent, best->received, best->partnerID);
}

bool Autopilot::MakeTrade(const PlayerPtr& sent, const PlayerPtr& received, int partnerID) {
    TradingSystem& trading = _game.Context().Trading();
    ClearTradeUnderConstruction();
    // The trade tab's new-trade control, then each player's screen puts him into the trade.
    trading.StartNewTrade();
    sent->AddToTrade(_state.GetTeamID());
    received->AddToTrade(partnerID);
    Settle();
    if (!trading.IsConfirmTradeButtonEnabled()) {
        ClearTradeUnderConstruction();
        return false;
    }
    const int gems = _state.GetGems();
    trading.PressConfirmTradeButton();
    Settle();
    if (sent->GetTeamID() != partnerID) {
        ClearTradeUnderConstruction();
        return false;
    }
    ++_tally.salaryTrades;
    Spend(gems);
    return true;
}

bool Autopilot::BuyCapIncrease() {
    // The office's salary-cap control.
    const int gems = _state.GetGems();
    if (!_state.CheckBuyItem(
            RemoteConfigManager::GetIncreaseSalaryCapCost(_game.Context().ServiceHub()))) {
        return false;
    }
    _state.SetSalaryCapIncrease(GameManager::kSalaryCapIncreasePerPurchase, true);
    ++_tally.capIncreases;
    Spend(gems);
    return true;
}

// Each asset slot's remove control, partner's side first.
void Autopilot::ClearTradeUnderConstruction() {
    const TradingSystem& trading = _game.Context().Trading();
    const std::vector<TradeablePtr> partnerSide = trading.GetTeamBTradingAssets();
    for (const TradeablePtr& asset : partnerSide) {
        TeamAsset::OnRemoveFromTrade.Raise(1, asset);
    }
    const std::vector<TradeablePtr> userSide = trading.GetTeamATradingAssets();
    for (const TradeablePtr& asset : userSide) {
        TeamAsset::OnRemoveFromTrade.Raise(0, asset);
    }
}

// --- Next season ---

bool Autopilot::PlayOffSeason() {
    return PrepareNextSeason() && StartNextSeason();
}

bool Autopilot::PrepareNextSeason() {
    if (_state.GetSeasonStage() != SeasonStage::OffSeason) {
        return Fail("the off-season has not begun");
    }
    ReviewTradeOffers();
    if (!RunDraft()) {
        return false;
    }
    const bool ownDecisions = _game.Context().Rules().Kind() != RuleSetKind::Classic;
    if (ownDecisions) {
        DecideExpiringContracts();
    }
    SignFreeAgents();
    if (ownDecisions) {
        CoverMissingPositions();
        TrimRoster();
    }
    if (!FitPayrollUnderCap()) {
        return false;
    }
    // A trade for salary may have brought in a player on his last year: he is decided on too.
    for (int round = 0; ownDecisions && round < kDecisionRounds &&
                        _game.Context().Checklist().UndecidedContracts() > 0;
         ++round) {
        DecideExpiringContracts();
        SignFreeAgents();
        if (!FitPayrollUnderCap()) {
            return false;
        }
    }
    return true;
}

bool Autopilot::StartNextSeason() {
    ChecklistView* checklist = &_game.Context().Checklist();
    if (!checklist->PressNextSeasonButton()) {
        const std::vector<bool> ticks = checklist->GetChecklist();
        const TeamPtr user = UserTeam();
        return Fail(fmt::format(
            "the next-season control is disabled: draft {}, roster of {} {}, payroll {} of {} {}",
            ticks[ChecklistView::kDraftItem] ? "complete" : "not complete",
            user ? user->GetPlayersFromTeam().size() : 0,
            ticks[ChecklistView::kRosterItem] ? "ticked" : "not ticked", Payroll(),
            SalaryCapInForce(), ticks[ChecklistView::kPayrollItem] ? "ticked" : "not ticked"));
    }
    if (!Settle()) {
        return Fail("the start of the next season did not finish");
    }
    return _state.GetSeasonStage() == SeasonStage::RegularSeason ||
           Fail("the next-season control did not start a regular season");
}

}  // namespace cw::sim
