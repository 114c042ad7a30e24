#pragma once

#include "engine/Event.h"
#include "model/Fwd.h"
#include "season/PlayoffMatchup.h"

namespace cw {

// One round of the bracket: a fixed number of series slots that are overwritten in place when
// the bracket reaches the round. The playoff system owns its four rounds; the bracket screen
// reads them through it.
class PlayoffRound {
public:
    // Raised whenever the round's series change or its games have been played.
    static inline engine::Event<PlayoffRound&> OnPlayoffRoundUpdated;
    // Raised when every series of a round is decided, with the winners in slot order.
    static inline engine::Event<const TeamList&> OnPlayoffRoundFinished;

    // A round with `slotCount` empty slots.
    PlayoffRound(int playoffRound, int slotCount);

    // The subscription captures the round's address, so a round never moves.
    PlayoffRound(const PlayoffRound&) = delete;
    PlayoffRound& operator=(const PlayoffRound&) = delete;
    PlayoffRound(PlayoffRound&&) = delete;
    PlayoffRound& operator=(PlayoffRound&&) = delete;

    // Puts a new series into a slot.
    void AddMatchup(int index, int homeID, int homeSeed, int awayID, int awaySeed);
    // Puts a given series (a loaded one) into a slot.
    void SetMatchup(int matchupIndex, PlayoffMatchupPtr playoffMatchup);

    // Plays the next game of every open series.
    void SimMatches();
    // Plays every open series to its end.
    void SimSeries();
    // Announces the end of the round once the given series was the last one of it to be decided.
    void CheckForRoundCompletion(PlayoffMatchup& matchup, int winningTeamID);

    const PlayoffMatchupList& GetMatchups() const { return _playoffMatchups; }
    int GetPlayoffRoundNumber() const { return _playoffRound; }
    int GetSlotCount() const { return static_cast<int>(_playoffMatchups.size()); }

private:
    bool IsValidSlot(int index) const;
    bool HoldsMatchup(const PlayoffMatchup& matchup) const;
    bool AllSeriesDecided() const;

    int _playoffRound = 0;
    PlayoffMatchupList _playoffMatchups;

    engine::Subscription _matchupCompletedSubscription;
};

}  // namespace cw
