/*
 * Builds a season's ranked prospect list and hands prospects from it to teams. Construction fills
 * the list, lets the draft rules shape a generated one, and ranks it once with a random factor per
 * prospect. Both ways of picking check their arguments first and then meet in MoveToTeam, which
 * takes the prospect off the list, adds him to the team and logs the transaction. A refused pick
 * leaves the list untouched.
 */
#include "offseason/DraftClass.h"
#include "model/Transactions.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "core/SquadCreator.h"
#include "core/ConfigManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "model/Player.h"
#include "model/Team.h"

namespace cw {

DraftClass::DraftClass(int rating) : DraftClass(rating, ClassicRules().Draft()) {}

DraftClass::DraftClass(int rating, const DraftRules& rules)
    : _playersInDraftClass(SquadCreator().CreateDraftClass(rating)) {
    // Shaping comes before ranking, so the ranking values are read from the prospects as the rules
    // left them.
    rules.ShapeClass(_playersInDraftClass, ConfigManager::Current());
    Rank(rules);
}

DraftClass::DraftClass(PlayerList prospects) : _playersInDraftClass(std::move(prospects)) {
    // Rank dereferences each prospect, so null entries have to be gone before it runs.
    std::erase(_playersInDraftClass, nullptr);
    Rank(ClassicRules().Draft());
}

void DraftClass::Rank(const DraftRules& rules) {
    struct Ranked {
        PlayerPtr prospect;
        float value;
    };
    std::vector<Ranked> ranked;
    ranked.reserve(_playersInDraftClass.size());
    for (PlayerPtr& prospect : _playersInDraftClass) {
        // Classic: the trade value, computed again (the one cached at creation predates the
        // potential).
        const float value = rules.RankingValue(*prospect);
        // Drawn once per prospect and stored, because a factor drawn inside the comparison would
        // give the sort no consistent order. A prospect worth 1000 with factor 0.8 ranks at 800,
        // behind one worth 700 with factor 1.2, at 840.
        const float factor = engine::Random::Range(kLowestRankingFactor, kHighestRankingFactor);
        ranked.push_back({std::move(prospect), value * factor});
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Ranked& a, const Ranked& b) { return a.value > b.value; });
    _playersInDraftClass.clear();
    for (Ranked& entry : ranked) {
        _playersInDraftClass.push_back(std::move(entry.prospect));
    }
}

bool DraftClass::Contains(const PlayerPtr& player) const {
    return player != nullptr && std::find(_playersInDraftClass.begin(), _playersInDraftClass.end(),
                                          player) != _playersInDraftClass.end();
}

PlayerPtr DraftClass::PickPlayerAtID(int id, const TeamPtr& team, int pickNumber) {
    if (id < 0 || id >= static_cast<int>(_playersInDraftClass.size())) {
        engine::Log::Warning(fmt::format("No prospect at place {} of a draft class of {}", id,
                                         _playersInDraftClass.size()));
        return nullptr;
    }
    if (!team) {
        engine::Log::Warning("No team given to draft a prospect");
        return nullptr;
    }
    const auto prospect = _playersInDraftClass.begin() + id;
    PlayerPtr picked = *prospect;
    MoveToTeam(prospect, team, pickNumber);
    return picked;
}

bool DraftClass::PickPlayer(const PlayerPtr& player, const TeamPtr& team, int pickNumber) {
    if (!player) {
        engine::Log::Warning("No prospect given to draft");
        return false;
    }
    // Matches the same player object, not an equal ID.
    const auto prospect =
        std::find(_playersInDraftClass.begin(), _playersInDraftClass.end(), player);
    if (prospect == _playersInDraftClass.end()) {
        engine::Log::Warning("No player found with id " + player->GetPlayerID());
        return false;
    }
    if (!team) {
        engine::Log::Warning("No team given to draft a prospect");
        return false;
    }
    MoveToTeam(prospect, team, pickNumber);
    return true;
}

// Expects a valid position in the list and a non-null team; both callers check this. The erase
// invalidates the iterator, so callers must not use it afterwards.
void DraftClass::MoveToTeam(PlayerList::iterator prospect, const TeamPtr& team, int pickNumber) {
    // Held here while he leaves the list, since the class may have been his only owner.
    PlayerPtr player = *prospect;
    _playersInDraftClass.erase(prospect);
    team->AddPlayer(player, pickNumber);
    LogTransaction(TransactionKind::DraftPick, Transaction::kNow, Transaction::kNow, player.get(),
                   team->GetTeamID(), -1, fmt::format("pick {0}", pickNumber));
}

}  // namespace cw
