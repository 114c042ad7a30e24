/*
 * Runs the draft: it builds the order from the picks the teams hold, makes the class of prospects
 * and carries out picks for the user or a simulated team. The shared state is the list of picks to
 * come, the class and _currentPick, which counts the finished picks from 0. A pick first leaves
 * the list and its team, then the prospect is taken, listeners are told, and the count goes up
 * last. Simulating on an empty list raises OnDraftEnded, which triggers the removal of the class
 * and the teams' picks.
 */
#include "offseason/DraftSystem.h"

#include "persistence/LocalSaveManager.h"

#include <algorithm>
#include <optional>

#include <fmt/format.h>

#include "core/ConfigManager.h"
#include "core/GameContext.h"
#include "core/GameManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "model/Player.h"
#include "model/Team.h"
#include "offseason/DraftPick.h"
#include "offseason/DraftPlayerActions.h"
#include "season/LeagueSystem.h"

namespace cw {

namespace {

// The last picks of a draft leave too few prospects for a choice between the top two to mean
// anything, so they simply take the best one left.
constexpr int kPicksWithoutChoiceAtTheEnd = 2;
constexpr int kTopPlacesToChooseFrom = 2;

}  // namespace

DraftSystem::DraftSystem(GameContext& context) : _context(context) {}

void DraftSystem::Awake() {
    _subscriptions.push_back(Player::OnPlayerScouted.Subscribe(
        [this](const PlayerPtr& player) { UpdateDraftClass(player); }));
    _subscriptions.push_back(DraftPlayerActions::OnPlayerDrafted.Subscribe(
        [this](const PlayerPtr& player) { PickPlayer(player); }));
    _subscriptions.push_back(DraftPlayerActions::OnPlayerDrafted.Subscribe(
        [this](const PlayerPtr& player) { UpdateDraftClass(player); }));
    _subscriptions.push_back(OnDraftEnded.Subscribe([this] { RemoveDraftClass(); }));
    _subscriptions.push_back(OnDraftEnded.Subscribe([this] { RemoveDraftPicksFromTeams(); }));
    _currentPick = 0;
    GenerateDraftClass();
}

void DraftSystem::Start() {
    _subscriptions.push_back(GameManager::OnGameStarted.Subscribe([this](SeasonStage, int) {
        // Rules are compared by address: the class made in Awake is kept when the game starts with
        // the same rules object and is drawn again when it starts with another.
        if (_classRules != &Rules()) {
            GenerateDraftClass();
        }
    }));
    _subscriptions.push_back(GameManager::OnPostSeasonStarted.Subscribe(
        [this](SeasonStage stage, int week) { UpdateDraftOrder(stage, week); }));
    _subscriptions.push_back(
        GameManager::OnNewSeasonStarted.Subscribe([this] { GenerateDraftClass(); }));
    _subscriptions.push_back(GameManager::OnNewSeasonStarted.Subscribe([this] { ResetDraft(); }));
    // The order and the current pick are not saved: a loaded game rebuilds them.
    _subscriptions.push_back(LocalSaveManager::OnGameLoaded.Subscribe(
        [this](SeasonStage stage, int week) { RestoreAfterLoad(stage, week); }));
}

// --- Order ---

void DraftSystem::InitializeDraft() {
    // The order has to come first, because PicksAlreadyMade reads the number of its front pick.
    UpdateDraftOrder(SeasonStage::OffSeason, 0);
    _currentPick = PicksAlreadyMade();
    GenerateDraftClass();
}

void DraftSystem::RestoreAfterLoad(SeasonStage seasonStage, int week) {
    (void)week;
    // Nothing of a draft that ran before the load may carry over into the loaded game.
    _teamPicks = std::make_shared<DraftOrder>();
    _currentPick = 0;
    if (seasonStage == SeasonStage::OffSeason) {
        InitializeDraft();
        return;
    }
    GenerateDraftClass();
}

void DraftSystem::UpdateDraftOrder(SeasonStage seasonStage, int week) {
    (void)seasonStage;
    (void)week;
    // GetDraftOrder raises its event before this assignment, so a listener has to use the order it
    // is handed; _teamPicks still holds the old one.
    _teamPicks = GetDraftOrder(_context.League().GetTeams());
}

std::shared_ptr<DraftOrder> DraftSystem::GetDraftOrder(const TeamList& teams) {
    auto order = std::make_shared<DraftOrder>();
    for (const TeamPtr& team : teams) {
        if (!team) {
            continue;
        }
        for (const DraftPickPtr& pick : team->GetDraftPicks()) {
            if (pick) {
                // The team is the one holding the pick now, so a traded pick is listed under its
                // new holder.
                order->emplace_back(pick->GetRound(), pick->GetPickNumber(), team->GetTeamID(),
                                    team->GetTeamName());
            }
        }
    }
    std::stable_sort(order->begin(), order->end(),
                     [](const DraftOrderItemWrapper& a, const DraftOrderItemWrapper& b) {
                         // Round goes before number: round 1 pick 10 stands ahead of round 2 pick
                         // 1.
                         if (a.GetDraftRound() != b.GetDraftRound()) {
                             return a.GetDraftRound() < b.GetDraftRound();
                         }
                         return a.GetPickNumber() < b.GetPickNumber();
                     });
    // The event and the caller share one list, so picks erased later also disappear for a listener
    // that kept the pointer.
    const DraftOrderPtr shown = order;
    OnGetDraftOrder.Raise(shown);
    return order;
}

int DraftSystem::PicksAlreadyMade() const {
    if (_teamPicks->empty()) {
        return 0;
    }
    // Used picks are gone from the teams, so the front pick tells how far the draft got: a total
    // number of 13 means 12 picks are made.
    return std::max(_teamPicks->front().GetTotalPickNumber(PlayersPerDraftRound()) - 1, 0);
}

// --- Class ---

void DraftSystem::GenerateDraftClass() {
    const int strength = engine::Random::Range(kLowestClassRating, kHighestClassRating + 1);
    _classRules = &Rules();
    _upcomingDraftClass = std::make_shared<DraftClass>(strength, _classRules->Draft());
    RaiseDraftClassUpdated();
}

void DraftSystem::UpdateDraftClass(const PlayerPtr& player) {
    (void)player;
    RaiseDraftClassUpdated();
}

void DraftSystem::RaiseDraftClassUpdated() {
    // Held for the raise, since a listener may replace or drop the class.
    const DraftClassPtr draftClass = _upcomingDraftClass;
    if (draftClass) {
        OnDraftClassUpdated.Raise(draftClass);
    }
}

// --- Picks ---

bool DraftSystem::UserNowPicking() const {
    const TeamPtr user = UserTeam();
    if (!user) {
        return false;
    }
    const auto& picks = user->GetDraftPicks();
    return std::any_of(picks.begin(), picks.end(), [this](const DraftPickPtr& pick) {
        // Total numbers count from 1 and _currentPick from 0: after 4 picks the user is on the
        // clock if he holds number 5.
        return pick && pick->GetTotalPickNumber() == _currentPick + 1;
    });
}

void DraftSystem::SimulatePick() {
    if (_teamPicks->empty()) {
        OnDraftEnded.Raise();
        return;
    }
    // Copied, since a reference into the list would not survive the erase.
    const DraftOrderItemWrapper entry = _teamPicks->front();
    _teamPicks->erase(_teamPicks->begin());
    UseUpPick(entry);
    if (const TeamPtr team = FindTeam(entry.GetTeamID())) {
        DecidePick(team, _currentPick);
    } else {
        engine::Log::Warning(fmt::format("Round {0} - Pick {1} was passed: its team is gone",
                                         entry.GetDraftRound(), entry.GetPickNumber()));
    }
    // The count also moves on for a passed pick; otherwise it would fall behind the total pick
    // numbers that UserNowPicking compares it with.
    ++_currentPick;
}

PlayerPtr DraftSystem::DecidePick(const TeamPtr& team, int currentPick) {
    const DraftClassPtr draftClass = _upcomingDraftClass;
    if (!draftClass || draftClass->GetPlayers().empty()) {
        engine::Log::Warning("There is no prospect left to pick");
        return nullptr;
    }
    if (!team) {
        engine::Log::Warning("No team given to make the pick");
        return nullptr;
    }
    const int totalPicks = ConfigManager::Current().GetTotalDraftPicks();
    int place = 0;
    // In a draft of 20 picks, counts 0 to 17 choose between two places, while 18 and 19 take place
    // 0.
    if (currentPick < totalPicks - kPicksWithoutChoiceAtTheEnd) {
        place = engine::Random::Range(0, kTopPlacesToChooseFrom);
    }
    // With a single prospect left, a drawn place of 1 becomes 0. The check above has ruled out an
    // empty class, so the result cannot be -1.
    place = std::min(place, static_cast<int>(draftClass->GetPlayers().size()) - 1);
    PlayerPtr prospect = draftClass->PickPlayerAtID(place, team, currentPick);
    if (!prospect) {
        return nullptr;
    }
    OnPlayerPicked.Raise(prospect, team, currentPick);
    RaiseDraftClassUpdated();
    return prospect;
}

void DraftSystem::SimulateDraft(int picks) {
    for (int i = 0; i < picks; ++i) {
        SimulatePick();
    }
}

void DraftSystem::SimUntilUserPick() {
    // The user's picks are searched by number, not in the order his team received them, so a
    // pick gained in a trade is never simulated past.
    std::optional<int> nextUserPick;
    if (const TeamPtr user = UserTeam()) {
        for (const DraftPickPtr& pick : user->GetDraftPicks()) {
            const int number = pick ? pick->GetTotalPickNumber() : 0;
            if (number > _currentPick && (!nextUserPick || number < *nextUserPick)) {
                nextUserPick = number;
            }
        }
    }
    if (!nextUserPick) {
        SimEntireDraft();
        return;
    }
    // With 4 picks done and the user holding 9 and 17, this makes 9 - 4 - 1 = 4 picks, numbers 5
    // to 8, and stops with him on the clock. If he is there already, the result is 0 and nothing
    // is simulated.
    SimulateDraft(*nextUserPick - _currentPick - 1);
}

void DraftSystem::SimEntireDraft() {
    SimulateDraft(ConfigManager::Current().GetTotalDraftPicks() - 1);
}

void DraftSystem::PickPlayer(const PlayerPtr& player) {
    const DraftClassPtr draftClass = _upcomingDraftClass;
    if (!draftClass) {
        engine::Log::Warning("There is no draft class to pick from");
        return;
    }
    if (_teamPicks->empty()) {
        engine::Log::Warning("No pick is left in the draft");
        return;
    }
    const TeamPtr user = UserTeam();
    if (!user) {
        engine::Log::Warning("The user's team cannot be found to make the pick");
        return;
    }
    if (!draftClass->Contains(player)) {
        engine::Log::Warning("No player found with id " +
                             (player ? player->GetPlayerID() : std::string()));
        return;
    }
    // The checks come before this point, so a refused press uses up no pick. The front pick is
    // spent whoever holds it, which makes the user's turn a precondition.
    const DraftOrderItemWrapper entry = _teamPicks->front();
    _teamPicks->erase(_teamPicks->begin());
    UseUpPick(entry);
    draftClass->PickPlayer(player, user, _currentPick);
    OnPlayerPicked.Raise(player, user, _currentPick);
    RaiseDraftClassUpdated();
    ++_currentPick;
}

void DraftSystem::UseUpPick(const DraftOrderItemWrapper& entry) {
    // Round and number identify the pick across the whole league, so one that changed teams after
    // the order was built is still found.
    for (const TeamPtr& team : _context.League().GetTeams()) {
        for (const DraftPickPtr& pick : team->GetDraftPicks()) {
            if (pick && pick->GetRound() == entry.GetDraftRound() &&
                pick->GetPickNumber() == entry.GetPickNumber()) {
                // The pointer is copied because pick may refer into the very list that
                // RemoveDraftPick changes; returning at once keeps the loop from going on over
                // that list.
                const DraftPickPtr usedPick = pick;
                team->RemoveDraftPick(usedPick);
                return;
            }
        }
    }
}

// --- End of the draft ---

void DraftSystem::RemoveDraftPicksFromTeams() {
    for (const TeamPtr& team : _context.League().GetTeams()) {
        team->RemoveDraftPicksAndTradeOffers();
    }
}

// --- Lookups ---

TeamPtr DraftSystem::FindTeam(int teamID) const {
    return _context.League().GetTeam(teamID);
}

TeamPtr DraftSystem::UserTeam() const {
    // Looked up by id on each call instead of being kept; callers must test the result for null.
    return FindTeam(_context.Game().GetTeamID());
}

int DraftSystem::PlayersPerDraftRound() {
    return ConfigManager::Current().PlayersPerDraftRound;
}

}  // namespace cw
