/*
 * Runs one round of a bracket as a row of series slots and reports when the last of them is
 * decided. Playing a game can decide a series, which raises OnMatchupCompleted; the round listens
 * to that event and, once all its slots have winners, looks up the teams in the league and raises
 * OnPlayoffRoundFinished. Slots hold an empty placeholder series rather than null, and the loops
 * here rely on that to dereference them unchecked.
 */
#include "season/PlayoffRound.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/Log.h"
#include "season/LeagueSystem.h"

namespace cw {

PlayoffRound::PlayoffRound(int playoffRound, int slotCount) : _playoffRound(playoffRound) {
    // A negative count is raised to 0 here because the cast would turn it into a huge size; the
    // loop below then adds no slots.
    _playoffMatchups.reserve(static_cast<size_t>(std::max(slotCount, 0)));
    for (int slot = 0; slot < slotCount; ++slot) {
        _playoffMatchups.push_back(std::make_shared<PlayoffMatchup>());
    }
    // The event is static and shared by all series, so each round also hears about series of other
    // rounds and has to filter them out.
    _matchupCompletedSubscription = PlayoffMatchup::OnMatchupCompleted.Subscribe(
        [this](PlayoffMatchup& matchup, int winningTeamID) {
            CheckForRoundCompletion(matchup, winningTeamID);
        });
}

bool PlayoffRound::IsValidSlot(int index) const {
    if (index >= 0 && index < GetSlotCount()) {
        return true;
    }
    engine::Log::Error(fmt::format("Playoff round {0} has no slot {1}; it holds {2}", _playoffRound,
                                   index, GetSlotCount()));
    return false;
}

void PlayoffRound::AddMatchup(int index, int homeID, int homeSeed, int awayID, int awaySeed) {
    if (!IsValidSlot(index)) {
        return;
    }
    _playoffMatchups[static_cast<size_t>(index)] =
        std::make_shared<PlayoffMatchup>(homeID, homeSeed, awayID, awaySeed);
    OnPlayoffRoundUpdated.Raise(*this);
}

void PlayoffRound::SetMatchup(int matchupIndex, PlayoffMatchupPtr playoffMatchup) {
    if (!IsValidSlot(matchupIndex)) {
        return;
    }
    // Refusing null keeps the rule that each slot points at a series.
    if (playoffMatchup == nullptr) {
        engine::Log::Error(fmt::format("Slot {0} of playoff round {1} cannot be emptied",
                                       matchupIndex, _playoffRound));
        return;
    }
    _playoffMatchups[static_cast<size_t>(matchupIndex)] = std::move(playoffMatchup);
    OnPlayoffRoundUpdated.Raise(*this);
}

void PlayoffRound::SimMatches() {
    // The last decided series opens the next round from inside this loop; a copy keeps every
    // series alive and the walk stable whatever the listeners do.
    const PlayoffMatchupList matchups = _playoffMatchups;
    for (const PlayoffMatchupPtr& matchup : matchups) {
        // Placeholders and decided series ignore this call, so only open series advance, by one
        // game each.
        matchup->SimulateNextGameInSeries();
    }
    OnPlayoffRoundUpdated.Raise(*this);
}

void PlayoffRound::SimSeries() {
    const PlayoffMatchupList matchups = _playoffMatchups;
    for (const PlayoffMatchupPtr& matchup : matchups) {
        matchup->SimulateSeries();
    }
    OnPlayoffRoundUpdated.Raise(*this);
}

void PlayoffRound::CheckForRoundCompletion(PlayoffMatchup& matchup, int winningTeamID) {
    (void)winningTeamID;
    // The series sets its completed flag before raising the event, so the last one already counts
    // here. With four slots, the first three decisions return at this line and the fourth goes on.
    // A placeholder is never completed, so a partly filled round cannot finish.
    if (!HoldsMatchup(matchup) || !matchup.GetMatchupStatus() || !AllSeriesDecided()) {
        return;
    }
    if (LeagueSystem::Instance == nullptr) {
        engine::Log::Error(
            fmt::format("Playoff round {0} is decided but there is no league to find its winners",
                        _playoffRound));
        return;
    }
    TeamList winners;
    winners.reserve(_playoffMatchups.size());
    for (const PlayoffMatchupPtr& slot : _playoffMatchups) {
        TeamPtr winner = LeagueSystem::Instance->GetTeam(slot->GetSeriesWinner());
        if (winner == nullptr) {
            // Half a list of winners would build a broken next round; the lookup has logged.
            return;
        }
        winners.push_back(std::move(winner));
    }
    OnPlayoffRoundFinished.Raise(winners);
}

bool PlayoffRound::HoldsMatchup(const PlayoffMatchup& matchup) const {
    // Compares addresses, not team IDs, so a series that has been replaced in its slot no longer
    // belongs to the round.
    return std::any_of(_playoffMatchups.begin(), _playoffMatchups.end(),
                       [&](const PlayoffMatchupPtr& slot) { return slot.get() == &matchup; });
}

bool PlayoffRound::AllSeriesDecided() const {
    return std::all_of(_playoffMatchups.begin(), _playoffMatchups.end(),
                       [](const PlayoffMatchupPtr& slot) { return slot->GetMatchupStatus(); });
}

}  // namespace cw
