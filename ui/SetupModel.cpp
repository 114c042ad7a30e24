/*
 * Holds the finished texts of the new-game set-up and carries out its controls. Reset empties the
 * model, ShowTeam fills it from a team and allows the start, and PressStartGame uses up that
 * permission before it starts the game. The static functions format and rank from their arguments
 * alone, without touching the model's state.
 */
#include "ui/SetupModel.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include <fmt/format.h>

#include "core/ConfigManager.h"
#include "core/GameContext.h"
#include "core/GameManager.h"
#include "model/Extensions.h"
#include "model/Player.h"
#include "model/Team.h"
#include "offseason/DraftPick.h"
#include "season/LeagueSystem.h"
#include "ui/Navigation.h"
#include "ui/TeamSelection.h"

namespace cw {

namespace {

// The money text of an amount that may be negative: the sign goes in front of the amount's own
// text, so that a payroll 5 million over the cap reads -5.0M rather than as thousands.
std::string SignedMoney(int amount) {
    if (amount >= 0) {
        return Extensions::ConvertToMonetaryString(amount);
    }
    // Widened before the sign is turned, because the lowest int has no positive counterpart in an
    // int. Its magnitude, 2147483648, is then capped to 2147483647.
    const int64_t magnitude = -static_cast<int64_t>(amount);
    // Formatted rather than "-" + text: g++ 12 at -O3 warns falsely (-Wrestrict) on the sum.
    return fmt::format("-{}", Extensions::ConvertToMonetaryString(
                                  static_cast<int>(std::min<int64_t>(magnitude, INT32_MAX))));
}

// Rates each player once, then sorts the stored numbers. The stable sort keeps roster order among
// equal ratings, and a team with fewer players than asked for returns them all.
PlayerList BestRated(const Team& team, size_t amount) {
    std::vector<std::pair<int, PlayerPtr>> rated;
    for (const PlayerPtr& player : team.GetPlayersFromTeam()) {
        rated.emplace_back(player->CalculateRatingForPosition(), player);
    }
    std::stable_sort(rated.begin(), rated.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    PlayerList best;
    for (size_t k = 0; k < rated.size() && k < amount; ++k) {
        best.push_back(rated[k].second);
    }
    return best;
}

}  // namespace

SetupModel::SetupModel(GameContext& context) : _context(context) {}

std::vector<SetupModel::RulesOption> SetupModel::RulesOptions() const {
    std::vector<RulesOption> options;
    for (const RuleSetKind kind : {RuleSetKind::Realistic, RuleSetKind::Classic}) {
        const RuleSet& rules = _context.RulesOf(kind);
        options.push_back({kind, std::string(rules.Name()), std::string(rules.Description())});
    }
    return options;
}

void SetupModel::ChooseRules(RuleSetKind kind) {
    _chosenRules = kind;
    OnChanged.Raise();
}

void SetupModel::Reset() {
    _hasTeam = false;
    _canStart = false;
    _teamName.clear();
    _teamLogo.clear();
    _rating.clear();
    _salary.clear();
    _mediaExpectation.clear();
    // The list keeps one entry per row even without a team, so a row's index stays valid; an empty
    // text means there is no pick.
    _draftPicks.assign(static_cast<size_t>(kDraftPickRows), std::string());
    _bestPlayers.clear();
    // Only Reset brings back the default rules. ShowTeam leaves them alone, so choosing another
    // team keeps the user's choice.
    _chosenRules = RuleSetKind::Realistic;
    OnChanged.Raise();
}

void SetupModel::ShowTeam(const TeamPtr& team) {
    // Without a team the earlier summary and the start control stay as they were, and OnChanged is
    // not raised.
    if (!team) {
        return;
    }
    _hasTeam = true;
    _canStart = true;
    _teamName = team->GetTeamName();
    _teamLogo = team->GetTeamLogo();
    _rating = RatingText(team->GetAverageTeamRating());
    _salary = SalaryText(team->GetTotalSalaryAmount(),
                         _context.Configuration().GetCurrentConfig().SalaryCap);
    _mediaExpectation = MediaExpectationText(RatingPlace(*team, _context.League().Standings()));
    const std::vector<DraftPickPtr>& picks = team->GetDraftPicks();
    _draftPicks.assign(static_cast<size_t>(kDraftPickRows), std::string());
    // Stops at the shorter of the two lists. A null pick leaves its own row empty, so the picks
    // after it do not move up.
    for (size_t i = 0; i < _draftPicks.size() && i < picks.size(); ++i) {
        if (picks[i]) {
            const auto [round, number] = picks[i]->GetPickData();
            _draftPicks[i] = DraftPickText(round, number);
        }
    }
    _bestPlayers = BestRated(*team, static_cast<size_t>(kBestPlayerRows));
    OnChanged.Raise();
}

bool SetupModel::CanSelectTeam() const {
    return _context.Navigator().HasScreen(CanvasKey::TeamOverview);
}

void SetupModel::PressSelectTeam() {
    _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::TeamOverview,
                                    _context.League().TeamsByID());
}

void SetupModel::PressRandomTeam() {
    _context.Selection().SelectRandomTeam();
}

void SetupModel::PressStartGame() {
    if (!_canStart) {
        return;
    }
    // Turned off and announced before the work begins, so a second press returns at the check
    // above. The rules go in before StartNewGame, which builds the schedule, and the game starts
    // last.
    _canStart = false;
    OnChanged.Raise();
    _context.UseRules(_chosenRules);
    _context.League().StartNewGame();
    _context.Game().StartGame();
}

std::string SetupModel::RatingText(int averageRating) {
    return fmt::format("Average team rating  <color=\"white\">{0} OVR", averageRating);
}

std::string SetupModel::SalaryText(int payroll, int salaryCap) {
    // The amount in brackets is the cap minus the payroll: a cap of 100 million and a payroll of
    // 105 million leave minus 5 million. The subtraction runs in 64 bits and is clamped, since the
    // difference of two ints may not fit in one.
    return "Current salary  <color=\"white\">" + SignedMoney(payroll) + " / " +
           SignedMoney(salaryCap) + "    (" +
           SignedMoney(static_cast<int>(std::clamp<int64_t>(
               static_cast<int64_t>(salaryCap) - payroll, INT32_MIN, INT32_MAX))) +
           ")";
}

std::string SetupModel::MediaExpectationText(int place) {
    return "Media expectation  <color=\"white\">" + Extensions::GetMediaExpectation(place);
}

std::string SetupModel::DraftPickText(int round, int pick) {
    return fmt::format("Round {0}  <color=\"white\">Pick {1}", round, pick);
}

int SetupModel::RatingPlace(const Team& team, const TeamList& teams) {
    std::vector<std::pair<int, const Team*>> ratings;
    for (const TeamPtr& other : teams) {
        ratings.emplace_back(other->GetAverageTeamRating(), other.get());
    }
    std::stable_sort(ratings.begin(), ratings.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    // Teams are compared by address, so the argument must be the very object held in the list; one
    // that is not there gets 0. With ratings 80, 85 and 80 in the given order, the places are 1, 0
    // and 2.
    const auto found = std::find_if(ratings.begin(), ratings.end(),
                                    [&team](const auto& entry) { return entry.second == &team; });
    return found == ratings.end() ? 0 : static_cast<int>(found - ratings.begin());
}

}  // namespace cw
