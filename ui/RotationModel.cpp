/*
 * Keeps the team's players grouped by position and works out how many minutes are still free to
 * plan. The minutes live in the players themselves: SetTeam reads the whole list again, while
 * MinutesChanged only adds up the minutes of the list already held and raises its own event.
 */
#include "ui/RotationModel.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/GameContext.h"
#include "model/Player.h"
#include "model/StartingLineup.h"
#include "model/Team.h"
#include "ui/PlannedMinutes.h"

namespace cw {

namespace {

// A null position adds up the whole list.
int SumOfMinutes(const PlayerList& players, const std::string* position) {
    int sum = 0;
    for (const PlayerPtr& player : players) {
        if (position == nullptr || player->GetPosition() == *position) {
            sum += player->GetMinutes();
        }
    }
    return sum;
}

}  // namespace

RotationModel::RotationModel(GameContext& context) : _context(context) {}

void RotationModel::SetTeam(const TeamPtr& team) {
    // A null team is ignored, so the one shown before stays.
    if (team == nullptr) {
        return;
    }
    _team = team;
    Read();
    OnChanged.Raise();
}

int RotationModel::MinutesChanged(const std::string& position) {
    ReadMinutes();
    OnMinutesRemainingChanged.Raise();
    return PositionMinutesRemaining(position);
}

void RotationModel::Read() {
    const TeamPtr team = _team.lock();
    _players = team != nullptr ? team->GetPlayersFromTeam() : PlayerList{};
    // Stable, so players of one position keep their roster order.
    std::stable_sort(_players.begin(), _players.end(), [](const PlayerPtr& a, const PlayerPtr& b) {
        return a->GetPosition() < b->GetPosition();
    });
    ReadMinutes();
}

void RotationModel::ReadMinutes() {
    // Held at 0 when more is planned than the team has. PositionMinutesRemaining is not held: 5
    // minutes too many give -5.
    _minutesRemaining = std::clamp(kTeamMinutes - SumOfMinutes(_players, nullptr), 0, kTeamMinutes);
    _minutesRemainingText = fmt::format("{0} minutes remaining", _minutesRemaining);
}

int RotationModel::PositionMinutesRemaining(const std::string& position) const {
    return kMinutesPerPosition - SumOfMinutes(_players, &position);
}

std::string RotationModel::PositionMinutesText() const {
    return PlannedMinutes::PositionMinutesText(_context.Rules().Matches().Policy());
}

void RotationModel::PressAutoAssign() {
    const TeamPtr team = _team.lock();
    if (team == nullptr) {
        return;
    }
    StartingLineup::AutoAssignMinutes(team->GetPlayersFromTeam(),
                                      _context.Rules().Matches().Policy());
    // Setting the same team again rereads the assigned minutes and raises OnChanged.
    SetTeam(team);
}

}  // namespace cw
