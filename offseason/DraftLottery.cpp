/*
 * Works out the order in which teams draft and renumbers the existing picks to fit it.
 * NumberPicksByRecord first reconstructs which team each pick was handed to, then takes the order
 * from WorstFirst, with the top of round one drawn by DrawOrder when the lottery is on. Only after
 * that does it write the new numbers, leaving the picks in their holders' lists. Teams need their
 * final seeds before this runs.
 */
#include "offseason/DraftLottery.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <utility>

#include "engine/Random.h"
#include "model/Team.h"
#include "offseason/DraftPick.h"

namespace cw {

// Places count from 0, so place 13 gets the table's last weight, 5, and so does place 14 or any
// later one.
int DraftLottery::WeightOfPlace(size_t place) {
    return place < kLotteryWeights.size() ? kLotteryWeights[place] : kLotteryWeights.back();
}

TeamList DraftLottery::WorstFirst(const TeamList& teams) {
    TeamList order;
    for (const TeamPtr& team : teams) {
        if (team) {
            order.push_back(team);
        }
    }
    // With seeds 0, 1 and 30 the order is 30, 1, 0. The ID tie-break keeps the result independent
    // of the order in which the teams were passed.
    std::stable_sort(order.begin(), order.end(), [](const TeamPtr& a, const TeamPtr& b) {
        // Seed 0 is no place in the standings: such a team drafts after every placed one.
        const int seedA = a->GetSeed() <= 0 ? -1 : a->GetSeed();
        const int seedB = b->GetSeed() <= 0 ? -1 : b->GetSeed();
        if (seedA != seedB) {
            return seedA > seedB;
        }
        return a->GetTeamID() < b->GetTeamID();
    });
    return order;
}

// Works on a shrinking list of teams and weights. Asking for more picks than there are teams just
// draws them all, and an empty list gives an empty order.
TeamList DraftLottery::DrawOrder(const TeamList& lotteryTeams, int picks) {
    std::vector<std::pair<TeamPtr, int>> left;
    for (size_t i = 0; i < lotteryTeams.size(); ++i) {
        left.emplace_back(lotteryTeams[i], WeightOfPlace(i));
    }
    TeamList order;
    for (int pick = 0; pick < picks && !left.empty(); ++pick) {
        int total = 0;
        for (const auto& entry : left) {
            total += entry.second;
        }
        // A whole-number draw over the weights: every team's share is exactly its weight.
        int draw = engine::Random::Range(0, total);
        size_t chosen = 0;
        // Walks the weights until the draw falls inside one. With weights 140, 140, 140 and a draw
        // of 150, the first team uses up 140 and the remaining 10 lands on the second. The size
        // check keeps the index on the last entry at most.
        while (chosen + 1 < left.size() && draw >= left[chosen].second) {
            draw -= left[chosen].second;
            ++chosen;
        }
        order.push_back(left[chosen].first);
        // Removing the winner removes his weight too: if the worst of 14 teams wins the first
        // draw, the total drops from 1000 to 860.
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(chosen));
    }
    for (const auto& entry : left) {
        order.push_back(entry.first);
    }
    return order;
}

// Relies on the picks still carrying their season-start numbers. Run again on renumbered picks, it
// would read record places as distribution places and match them to the wrong teams.
void DraftLottery::NumberPicksByRecord(const TeamList& teams, bool weightedLottery,
                                       int playoffTeams) {
    // Who got which (round, number) at the season start: the distribution's walk over the
    // teams in ID order.
    TeamList byID;
    for (const TeamPtr& team : teams) {
        if (team) {
            byID.push_back(team);
        }
    }
    std::stable_sort(byID.begin(), byID.end(), [](const TeamPtr& a, const TeamPtr& b) {
        return a->GetTeamID() < b->GetTeamID();
    });
    int rounds = 0;
    std::map<std::pair<int, int>, DraftPickPtr> picks;
    for (const TeamPtr& team : byID) {
        for (const DraftPickPtr& pick : team->GetDraftPicks()) {
            if (pick) {
                const auto [round, number] = pick->GetPickData();
                rounds = std::max(rounds, round);
                // Collected from the holders' lists, so traded picks are included. If two picks
                // share a round and number, the first one found is kept and the other is not
                // renumbered.
                picks.emplace(std::make_pair(round, number), pick);
            }
        }
    }
    std::map<std::pair<int, int>, int> firstOwner;
    for (int round = 1; round <= rounds; ++round) {
        for (size_t place = 0; place < byID.size(); ++place) {
            firstOwner[{round, DraftPick::DistributedNumber(round, place, byID.size())}] =
                byID[place]->GetTeamID();
        }
    }
    std::map<int, std::map<int, int>> originalNumber;  // round -> team ID -> number
    for (const auto& [place, owner] : firstOwner) {
        originalNumber[place.first][owner] = place.second;
    }

    const TeamList worstFirst = WorstFirst(teams);
    TeamList firstRound = worstFirst;
    if (weightedLottery) {
        TeamList missed;
        for (const TeamPtr& team : worstFirst) {
            // With 16 playoff teams, seeds 17 and up count as missed, and so does a team without a
            // seed.
            if (team->GetSeed() <= 0 || team->GetSeed() > playoffTeams) {
                missed.push_back(team);
            }
        }
        const TeamList drawn = DrawOrder(missed, kLotteryPicks);
        firstRound.clear();
        // The drawn list also ends with the teams that were not drawn, so it is cut at the lottery
        // places. The rest rejoin by record below, which puts an undrawn team without a seed
        // behind the playoff teams.
        for (size_t i = 0; i < drawn.size() && static_cast<int>(i) < kLotteryPicks; ++i) {
            firstRound.push_back(drawn[i]);
        }
        for (const TeamPtr& team : worstFirst) {
            if (std::find(firstRound.begin(), firstRound.end(), team) == firstRound.end()) {
                firstRound.push_back(team);
            }
        }
    }
    // Every new number is worked out first, so that no renumbered pick is taken for another.
    std::vector<std::pair<DraftPickPtr, int>> renumbered;
    for (int round = 1; round <= rounds; ++round) {
        const TeamList& order = round == 1 ? firstRound : worstFirst;
        for (size_t place = 0; place < order.size(); ++place) {
            const auto owned = originalNumber[round].find(order[place]->GetTeamID());
            if (owned == originalNumber[round].end()) {
                continue;
            }
            const auto pick = picks.find({round, owned->second});
            if (pick != picks.end()) {
                // In a 30-team league the first team by ID got number 30 in round 2. If it
                // finishes worst, that pick becomes number 1, whoever holds it now.
                renumbered.emplace_back(pick->second, static_cast<int>(place) + 1);
            }
        }
    }
    for (const auto& [pick, newNumber] : renumbered) {
        pick->SetPickNumber(newNumber);
    }
}

}  // namespace cw
