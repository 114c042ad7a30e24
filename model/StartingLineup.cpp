#include "model/StartingLineup.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "engine/Log.h"
#include "engine/Random.h"
#include "model/Player.h"

namespace cw {

namespace {

PlayerList PlayersOfPosition(const PlayerList& players, std::string_view position) {
    PlayerList candidates;
    for (const PlayerPtr& player : players) {
        if (player->GetPosition() == position) {
            candidates.push_back(player);
        }
    }
    return candidates;
}

// The best-rated player of the roster who holds none of the chosen slots; among equal ratings
// the earlier roster entry. Null when every player already holds a slot. Every player is rated,
// as a stable sort of the roster by rating would.
PlayerPtr BestPlayerNotChosen(const PlayerList& players, const std::array<PlayerPtr, 5>& chosen) {
    const PlayerPtr* best = nullptr;
    int bestRating = 0;
    for (const PlayerPtr& player : players) {
        const int rating = player->CalculateRatingForPosition();
        if (player->IsInjured() ||
            std::find(chosen.begin(), chosen.end(), player) != chosen.end()) {
            continue;
        }
        if (best == nullptr || rating > bestRating) {
            best = &player;
            bestRating = rating;
        }
    }
    return best != nullptr ? *best : nullptr;
}

}  // namespace

StartingLineup::StartingLineup(const PlayerList& players, LineupChoice choice) {
    Generate(players, choice);
}

void StartingLineup::Generate(const PlayerList& players, LineupChoice choice) {
    std::array<PlayerPtr, 5> chosen;
    for (size_t slot = 0; slot < kLineupFillOrder.size(); ++slot) {
        const std::string_view position = kLineupFillOrder[slot];
        chosen[slot] = choice == LineupChoice::ByMinutes
                           ? ChoosePlayerWithMinutes(players, position)
                           : GetBestPlayerFromPosition(players, position);
    }
    // A position the roster lacks goes to the best player not already on court, once every
    // position it has is filled: nobody ever holds two slots. The fill takes no draws.
    for (PlayerPtr& slot : chosen) {
        if (!slot) {
            slot = BestPlayerNotChosen(players, chosen);
        }
    }
    for (size_t slot = 0; slot < kLineupFillOrder.size(); ++slot) {
        // Assigning in place keeps the slot's buffer: a redrawn lineup allocates nothing.
        std::string& id = *SlotFor(kLineupFillOrder[slot]);
        if (chosen[slot]) {
            id = chosen[slot]->GetPlayerID();
        } else {
            id.clear();
        }
    }
}

std::vector<std::string> StartingLineup::GetStartingLineup() const {
    // Built entry by entry: a braced list would copy every ID twice.
    std::vector<std::string> lineup;
    lineup.reserve(5);
    lineup.push_back(_startingPowerForward);
    lineup.push_back(_startingSmallForward);
    lineup.push_back(_startingShootingGuard);
    lineup.push_back(_startingPointGuard);
    lineup.push_back(_startingCenter);
    return lineup;
}

std::array<const std::string*, 5> StartingLineup::GetStartingLineupSlots() const {
    return {&_startingPowerForward, &_startingSmallForward, &_startingShootingGuard,
            &_startingPointGuard, &_startingCenter};
}

void StartingLineup::SetSlots(const std::array<const std::string*, 5>& idsInFillOrder) {
    // The slots in the order of kLineupFillOrder, without looking each position's name up: a
    // match sets the lineup every two minutes of play.
    static_assert(kLineupFillOrder[0] == kPointGuard && kLineupFillOrder[1] == kShootingGuard &&
                  kLineupFillOrder[2] == kCenter && kLineupFillOrder[3] == kSmallForward &&
                  kLineupFillOrder[4] == kPowerForward);
    const std::array<std::string*, 5> slots = {&_startingPointGuard, &_startingShootingGuard,
                                               &_startingCenter, &_startingSmallForward,
                                               &_startingPowerForward};
    for (size_t i = 0; i < kLineupFillOrder.size(); ++i) {
        std::string& slot = *slots[i];
        if (idsInFillOrder[i] != nullptr) {
            slot = *idsInFillOrder[i];
        } else {
            slot.clear();
        }
    }
}

void StartingLineup::SetPosition(const std::string& playerID, std::string_view position) {
    if (std::string* slot = SlotFor(position)) {
        *slot = playerID;
    }
}

std::string* StartingLineup::SlotFor(std::string_view position) {
    if (position == kPointGuard) {
        return &_startingPointGuard;
    }
    if (position == kShootingGuard) {
        return &_startingShootingGuard;
    }
    if (position == kCenter) {
        return &_startingCenter;
    }
    if (position == kSmallForward) {
        return &_startingSmallForward;
    }
    if (position == kPowerForward) {
        return &_startingPowerForward;
    }
    return nullptr;
}

PlayerPtr StartingLineup::GetBestPlayerFromPosition(const PlayerList& players,
                                                    std::string_view position) {
    // One draw per candidate in roster order; a strict comparison keeps the earlier entry on a
    // tie, as a stable sort by key would. The roster is walked in place, as every redraw of a
    // match comes here.
    const PlayerPtr* best = nullptr;
    float bestKey = 0.0f;
    for (const PlayerPtr& candidate : players) {
        if (candidate->GetPosition() != position || candidate->IsInjured()) {
            continue;
        }
        const float key = static_cast<float>(candidate->CalculateRatingForPosition()) *
                          engine::Random::Range(0.9f, 1.1f);
        if (best == nullptr || key > bestKey) {
            best = &candidate;
            bestKey = key;
        }
    }
    return best != nullptr ? *best : nullptr;
}

PlayerPtr StartingLineup::ChoosePlayerWithMinutes(const PlayerList& players,
                                                  std::string_view position) {
    // The roster is walked in place, as every redraw of the user's team comes here.
    const PlayerPtr* first = nullptr;
    int totalMinutes = 0;
    for (const PlayerPtr& candidate : players) {
        if (candidate->GetPosition() == position && !candidate->IsInjured()) {
            first = first != nullptr ? first : &candidate;
            totalMinutes += candidate->GetMinutes();
        }
    }
    if (first == nullptr) {
        return nullptr;
    }
    int draw = engine::Random::Range(0, totalMinutes);
    for (const PlayerPtr& candidate : players) {
        if (candidate->GetPosition() != position || candidate->IsInjured()) {
            continue;
        }
        if (draw < candidate->GetMinutes()) {
            return candidate;
        }
        draw -= candidate->GetMinutes();
    }
    return *first;
}

void StartingLineup::AssignMinutesPerPosition(const PlayerList& players) {
    if (players.empty()) {
        return;
    }
    std::vector<int> ratings;
    int totalRating = 0;
    for (const PlayerPtr& player : players) {
        // A player rated below 0 gets no share: a negative share would plan him negative
        // minutes and hand the others more than the position has.
        ratings.push_back(std::max(player->CalculateRatingForPosition(), 0));
        totalRating += ratings.back();
    }
    int assigned = 0;
    size_t best = 0;
    for (size_t i = 0; i < players.size(); ++i) {
        // A position whose players are all rated 0 has no shares; its minutes all go to the
        // first player below instead of being computed from 0 / 0.
        const float share = totalRating > 0
                                ? static_cast<float>(ratings[i]) / static_cast<float>(totalRating)
                                : 0.0f;
        const int minutes = static_cast<int>(share * static_cast<float>(kMinutesPerPosition));
        players[i]->SetMinutes(minutes);
        assigned += minutes;
        engine::Log::Info(fmt::format("{} on position {} has a rating of {}, so has a share of {}",
                                      players[i]->GetFullName(), players[i]->GetPosition(),
                                      ratings[i], share));
        if (ratings[i] > ratings[best]) {
            best = i;
        }
    }
    if (assigned < kMinutesPerPosition) {
        players[best]->SetMinutes(players[best]->GetMinutes() + kMinutesPerPosition - assigned);
    }
}

std::vector<int> StartingLineup::PlanMinutes(const PlayerList& roster) {
    std::vector<int> minutes(roster.size(), 0);
    for (std::string_view position : kLineupPositions) {
        std::vector<size_t> players;
        std::vector<int> ratings(roster.size(), 0);
        for (size_t i = 0; i < roster.size(); ++i) {
            if (roster[i] && roster[i]->GetPosition() == position && !roster[i]->IsInjured()) {
                players.push_back(i);
                ratings[i] = roster[i]->CalculateRatingForPosition();
            }
        }
        std::stable_sort(players.begin(), players.end(),
                         [&ratings](size_t a, size_t b) { return ratings[a] > ratings[b]; });
        if (players.empty()) {
            continue;
        }
        // 30 at a rating of 55 or less, 36 at 74 or more.
        const int starter = std::clamp((ratings[players[0]] * 32 + 50) / 100 + 12, 30, 36);
        minutes[players[0]] = starter;
        if (players.size() > 1) {
            minutes[players[1]] = kMinutesPerPosition - starter;
        }
    }
    return minutes;
}

void StartingLineup::AutoAssignMinutes(const PlayerList& roster, MatchPolicy policy) {
    if (policy == MatchPolicy::Realistic) {
        // The coach's plan as it is: the minutes of a position with one fit player that he
        // does not play go to a stand-in from the bench, not to him, so nobody is planned for
        // a whole match.
        const std::vector<int> plan = PlanMinutes(roster);
        for (size_t i = 0; i < roster.size(); ++i) {
            if (roster[i]) {
                roster[i]->SetMinutes(plan[i]);
            }
        }
        return;
    }
    for (std::string_view position : kLineupPositions) {
        AssignMinutesPerPosition(PlayersOfPosition(roster, position));
    }
}

}  // namespace cw
