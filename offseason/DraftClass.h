#pragma once

#include <memory>

#include "model/Fwd.h"
#include "model/RuleSet.h"

namespace cw {

// One season's prospects, best first. The ranking is fixed when the class is made: a prospect's
// place follows his trade value times a factor drawn once for him, so the computer teams, which
// draft from the top, do not simply take the best trade values in order. Picking a prospect
// removes him and keeps the order of the others.
class DraftClass {
public:
    // The ranking factor is drawn from this range for each prospect.
    static constexpr float kLowestRankingFactor = 0.8f;
    static constexpr float kHighestRankingFactor = 1.2f;

    // Generates a class of strength `rating` (SquadCreator::CreateDraftClass) and ranks it.
    explicit DraftClass(int rating);
    // The same under the draft rules of a rule set: they shape the class and rank it.
    DraftClass(int rating, const DraftRules& rules);
    // Ranks the given prospects (tools and tests that need prospects of known value).
    explicit DraftClass(PlayerList prospects);

    // The live ranked list of the prospects still available.
    const PlayerList& GetPlayers() const { return _playersInDraftClass; }
    bool Contains(const PlayerPtr& player) const;

    // Takes the prospect at place `id` of the ranking (0 = best) and adds him to `team` with a
    // rookie contract for the 0-based overall pick `pickNumber`. A place the class does not have,
    // or no team, is logged and changes nothing (the result is then null).
    PlayerPtr PickPlayerAtID(int id, const TeamPtr& team, int pickNumber);
    // The same for a chosen prospect; false (logged, nothing changed) when he is not in the
    // class or there is no team.
    bool PickPlayer(const PlayerPtr& player, const TeamPtr& team, int pickNumber);

private:
    void Rank(const DraftRules& rules);
    void MoveToTeam(PlayerList::iterator prospect, const TeamPtr& team, int pickNumber);

    PlayerList _playersInDraftClass;
};

using DraftClassPtr = std::shared_ptr<DraftClass>;

}  // namespace cw
