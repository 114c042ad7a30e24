#pragma once

#include "core/MatchSimulator.h"
#include "model/Fwd.h"
#include "model/MatchResult.h"

namespace cw {

// The one step that applies a played match to the game. Every place that plays a match (the
// league's weeks, the playoff series, the season statistics of the tools, and through the weeks
// the live match and the headless commands) plays it with PlayAndBook. A booking writes, in
// this order:
//   1. every credited player's line into his current season record;
//   2. the final score into the match record, which is then played;
//   3. for a match that counts in the standings (the regular season), the result into both
//      teams' season records;
//   4. one match off every item worn by a player of either roster;
//   5. the per-match rules (RunPerMatchRules): the place for a rule that acts once after every
//      match: an injury suffered is set and logged, an earlier one counted down;
//   6. Match::OnMatchPlayed, raised once for every listener, with the result.
class MatchBooking {
public:
    // Whether a booked match changes the standings.
    enum class Standings { Count, Skip };

    // Applies a finished result of `match` between `home` and `away`. An unfinished result
    // changes nothing and returns false.
    static bool Book(Match& match, const MatchResult& result, Team& home, Team& away,
                     Standings standings);

    // Plays `match` with the simulator under the conditions and books the result; false when
    // the simulator could not finish it (nothing is booked then).
    static bool PlayAndBook(MatchSimulator& simulator, Match& match, Team& home, Team& away,
                            const MatchConditions& conditions, Standings standings);

private:
    static void BookPlayerLines(const MatchResult& result);
    static void BookStandings(const MatchResult& result, Team& home, Team& away);
    static void WearItems(const Match& match, Team& team);
    static void RunPerMatchRules(const MatchResult& result, Team& home, Team& away);
    // Injuries: a new one from the player's line, an earlier one counted down by one match.
    static void CountInjuries(const MatchResult& result, Team& team);
};

}  // namespace cw
