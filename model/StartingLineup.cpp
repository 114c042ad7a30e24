#include "model/StartingLineup.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Random.h"
#include "model/Player.h"

namespace cw {

namespace {

// The slots are filled in this order, which fixes the order of the random draws.
constexpr std::array<std::string_view, 5> kFillOrder = {kPointGuard, kShootingGuard, kCenter,
                                                        kSmallForward, kPowerForward};

PlayerList PlayersOfPosition(const PlayerList& players, std::string_view position) {
    PlayerList candidates;
    for (const PlayerPtr& player : players) {
        if (player->GetPosition() == position) {
            candidates.push_back(player);
        }
    }
    return candidates;
}

// The lowest-rated player of the roster; among equal ratings the latest roster entry, as the
// last entry of a stable sort by rating, best first.
PlayerPtr LowestRatedPlayer(const PlayerList& players) {
    PlayerPtr lowest;
    int lowestRating = 0;
    for (const PlayerPtr& player : players) {
        const int rating = player->CalculateRatingForPosition();
        if (!lowest || rating <= lowestRating) {
            lowest = player;
            lowestRating = rating;
        }
    }
    return lowest;
}

std::string IDOf(const PlayerPtr& player) {
    return player ? player->GetPlayerID() : std::string();
}

}  // namespace

StartingLineup::StartingLineup(const PlayerList& players, LineupChoice choice) {
    for (std::string_view position : kFillOrder) {
        const PlayerPtr chosen = choice == LineupChoice::ByMinutes
                                     ? ChoosePlayerWithMinutes(players, position)
                                     : GetBestPlayerFromPosition(players, position);
        *SlotFor(position) = IDOf(chosen);
    }
}

std::vector<std::string> StartingLineup::GetStartingLineup() const {
    return {_startingPowerForward, _startingSmallForward, _startingShootingGuard,
            _startingPointGuard, _startingCenter};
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
    const PlayerList candidates = PlayersOfPosition(players, position);
    if (candidates.empty()) {
        return LowestRatedPlayer(players);
    }
    // One draw per candidate in roster order; a strict comparison keeps the earlier entry on a
    // tie, as a stable sort by key would.
    PlayerPtr best;
    float bestKey = 0.0f;
    for (const PlayerPtr& candidate : candidates) {
        const float key = static_cast<float>(candidate->CalculateRatingForPosition()) *
                          engine::Random::Range(0.9f, 1.1f);
        if (!best || key > bestKey) {
            best = candidate;
            bestKey = key;
        }
    }
    return best;
}

PlayerPtr StartingLineup::ChoosePlayerWithMinutes(const PlayerList& players,
                                                  std::string_view position) {
    const PlayerList candidates = PlayersOfPosition(players, position);
    if (candidates.empty()) {
        // The simulator needs a player in every slot, so a position the user's roster lacks is
        // filled the way a computer team fills it.
        return LowestRatedPlayer(players);
    }
    int totalMinutes = 0;
    for (const PlayerPtr& candidate : candidates) {
        totalMinutes += candidate->GetMinutes();
    }
    int draw = engine::Random::Range(0, totalMinutes);
    for (const PlayerPtr& candidate : candidates) {
        if (draw < candidate->GetMinutes()) {
            return candidate;
        }
        draw -= candidate->GetMinutes();
    }
    return candidates.front();
}

void StartingLineup::AssignMinutesPerPosition(const PlayerList& players) {
    if (players.empty()) {
        return;
    }
    std::vector<int> ratings;
    int totalRating = 0;
    for (const PlayerPtr& player : players) {
        ratings.push_back(player->CalculateRatingForPosition());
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

void StartingLineup::AutoAssignMinutes(const PlayerList& roster) {
    for (std::string_view position : kLineupPositions) {
        AssignMinutesPerPosition(PlayersOfPosition(roster, position));
    }
}

}  // namespace cw
