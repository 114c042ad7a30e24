#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/Fwd.h"
#include "sim/MatchObserver.h"

namespace cw {

// One match as it was played, possession by possession, for watching it afterwards: what each
// possession came to, the score and clock after it, who was on court, and every statistic
// credited on the way, so that the box score can be shown as it stood after any possession.
class MatchRecording {
public:
    // What one credit adds to a player's box score line.
    struct Credit {
        PlayerPtr player;
        int minutes = 0;
        int points = 0;
        int assists = 0;
        int rebounds = 0;
        int freeThrowsMade = 0;
        int freeThrowsAttempted = 0;
        int turnovers = 0;
        int fouls = 0;
    };

    struct Possession {
        int period = 1;
        int secondsLeft = 0;
        // How long the possession took.
        int seconds = 0;
        int attackingTeamID = -1;
        ResultAction action = ResultAction::Pass;
        PlayerPtr credited;
        // The last teammate whose pass in this possession counted as an assist, when it ended
        // in a made shot.
        PlayerPtr assistedBy;
        // Who took the rebound of a missed shot.
        PlayerPtr rebounder;
        int homePoints = 0;
        int awayPoints = 0;
        std::array<PlayerPtr, PossessionRecord::kOnCourt> homeOnCourt;
        std::array<PlayerPtr, PossessionRecord::kOnCourt> awayOnCourt;
        // The realistic rules' turnovers, fouls, free throws and injuries (PossessionRecord).
        TurnoverKind turnover = TurnoverKind::None;
        PlayerPtr lostBy;
        PlayerPtr fouler;
        int fouledShotPoints = 0;
        int freeThrowsAttempted = 0;
        int freeThrowsMade = 0;
        PlayerPtr fouledOut;
        PlayerPtr injured;
        int injuryMatches = 0;
        // The credits made up to the end of this possession: credits [0, creditsEnd).
        size_t creditsEnd = 0;
        // The play-by-play sentence ("Pavel Ahlberg hits a three-pointer, assisted by ...").
        std::string text;
    };

    // One player's line of the box score.
    struct BoxLine {
        PlayerPtr player;
        int minutes = 0;
        int points = 0;
        int assists = 0;
        int rebounds = 0;
        int freeThrowsMade = 0;
        int freeThrowsAttempted = 0;
        int turnovers = 0;
        int fouls = 0;
    };

    int GetMatchID() const { return _matchID; }
    int GetHomeTeamID() const { return _homeTeamID; }
    int GetAwayTeamID() const { return _awayTeamID; }
    const std::string& GetHomeTeamName() const { return _homeTeamName; }
    const std::string& GetAwayTeamName() const { return _awayTeamName; }
    const std::vector<Possession>& GetPossessions() const { return _possessions; }
    const std::vector<Credit>& GetCredits() const { return _credits; }
    std::pair<int, int> GetFinalScore() const;

    // The box score of one team after the first `possessions` possessions, in the order the
    // players were first credited; after the last possession it holds every credit of the
    // match, so it equals the players' match records. Minutes are credited a whole stint at a
    // time when the lineups are drawn, so before the end a line's minutes are the whole minutes
    // the player has been on court so far, from the clock.
    std::vector<BoxLine> BoxScoreAfter(size_t possessions, int teamID) const;

    // "Q1 11:38  3-0  Pavel Ahlberg hits a three-pointer, assisted by Ivo Berg": the clock, the
    // score (home first) and the sentence of possession `index`.
    std::string Line(size_t index) const;

private:
    friend class MatchRecorder;

    int SecondsOnCourt(size_t possessions, int teamID, const PlayerPtr& player) const;

    int _matchID = -1;
    int _homeTeamID = -1;
    int _awayTeamID = -1;
    std::string _homeTeamName;
    std::string _awayTeamName;
    std::vector<Possession> _possessions;
    std::vector<Credit> _credits;
};

using MatchRecordingPtr = std::shared_ptr<const MatchRecording>;

// Records the first match of one team that the simulator plays while this watches it; every
// other match is passed over. Set it on the simulator for as long as the week is played.
class MatchRecorder final : public MatchObserver {
public:
    explicit MatchRecorder(int teamID) : _teamID(teamID) {}

    void OnMinutesCredited(int matchID, const Player& player, int minutes) override;
    void OnActionCredited(int matchID, const Player& player, ResultAction action,
                          int assists) override;
    void OnStatCredited(int matchID, const Player& player, Stat stat, int amount) override;
    void OnPossessionPlayed(const PossessionRecord& record) override;

    // Whether the team's match has been seen.
    bool HasMatch() const { return _currentWatched; }
    int GetHomeTeamID() const { return _recording != nullptr ? _recording->_homeTeamID : -1; }
    int GetAwayTeamID() const { return _recording != nullptr ? _recording->_awayTeamID : -1; }
    // The recorded match with its team names and play-by-play sentences; null when the team
    // did not play while this watched.
    MatchRecordingPtr Finish(std::string homeTeamName, std::string awayTeamName);

private:
    // Moves to the match an event belongs to; false when it is not to be recorded.
    bool Enter(int matchID);

    int _teamID;
    bool _done = false;
    int _currentMatch = -1;
    bool _currentWatched = false;
    bool _currentIgnored = false;
    std::shared_ptr<MatchRecording> _recording;
    PlayerPtr _pendingAssist;
    PlayerPtr _pendingRebound;
};

}  // namespace cw
