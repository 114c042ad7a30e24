#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace cw {

// One place of the draft order: which pick it is and which team was holding it when the order
// was taken. It keeps the holder's name as well, so the order can be shown without the league.
class DraftOrderItemWrapper {
public:
    DraftOrderItemWrapper(int round, int pick, int teamID, std::string teamName)
        : _round(round), _pickNumber(pick), _teamID(teamID), _teamName(std::move(teamName)) {}

    int GetDraftRound() const { return _round; }
    int GetPickNumber() const { return _pickNumber; }
    int GetTeamID() const { return _teamID; }
    const std::string& GetTeamName() const { return _teamName; }

    // The overall number from 1, counted as DraftPick::GetTotalPickNumber counts it.
    int GetTotalPickNumber(int playersPerDraftRound) const {
        return _pickNumber + playersPerDraftRound * (_round - 1);
    }

    bool operator==(const DraftOrderItemWrapper&) const = default;

private:
    int _round;
    int _pickNumber;
    int _teamID;
    std::string _teamName;
};

using DraftOrder = std::vector<DraftOrderItemWrapper>;
// The draft screen keeps the order it is handed and redraws from it after every pick; sharing
// the list lets the system's own order, which loses each pick as it is made, be the one shown.
using DraftOrderPtr = std::shared_ptr<const DraftOrder>;

}  // namespace cw
