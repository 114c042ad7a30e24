/*
 * Gathers the events of one team's match into a recording and answers questions about the score,
 * box score and text at any point of it. The recorder appends every credit to one flat list, and
 * each possession stores how long that list was when it ended, so the state after a possession is
 * a prefix of the credits. Credits arrive before the possession they belong to, and a match's
 * teams are only known from its first possession, so credits are kept provisionally until then.
 * Finish has to come last, since it supplies the team names the possession texts need.
 */
#include "sim/MatchRecording.h"

#include <fmt/format.h>

#include <algorithm>

#include "model/Player.h"
#include "sim/PlayByPlay.h"

namespace cw {

namespace {

// The events carry plain const pointers, while the recording holds shared ones so that its players
// outlive the match. The player must already be owned by a shared_ptr, otherwise shared_from_this
// throws; null stays null.
PlayerPtr Shared(const Player* player) {
    return player != nullptr ? std::const_pointer_cast<Player>(player->shared_from_this())
                             : nullptr;
}

}  // namespace

std::pair<int, int> MatchRecording::GetFinalScore() const {
    if (_possessions.empty()) {
        return {0, 0};
    }
    return {_possessions.back().homePoints, _possessions.back().awayPoints};
}

// Sums the team's credits over the first `possessions` possessions, with lines in the order
// players were first credited. A player without a credit in that range has no line.
std::vector<MatchRecording::BoxLine> MatchRecording::BoxScoreAfter(size_t possessions,
                                                                   int teamID) const {
    // With creditsEnd values 3, 5 and 9, asking for 2 possessions reads credits 0 to 4. Asking for
    // 3 or more reads the whole list, including anything credited after the last possession; 0
    // reads nothing.
    const size_t end = possessions >= _possessions.size()
                           ? _credits.size()
                           : (possessions == 0 ? 0 : _possessions[possessions - 1].creditsEnd);
    std::vector<BoxLine> lines;
    for (size_t i = 0; i < end; ++i) {
        const Credit& credit = _credits[i];
        if (credit.player == nullptr || credit.player->GetTeamID() != teamID) {
            continue;
        }
        auto line = std::find_if(lines.begin(), lines.end(),
                                 [&](const BoxLine& l) { return l.player == credit.player; });
        if (line == lines.end()) {
            lines.push_back({credit.player});
            line = lines.end() - 1;
        }
        line->minutes += credit.minutes;
        line->points += credit.points;
        line->assists += credit.assists;
        line->rebounds += credit.rebounds;
        line->freeThrowsMade += credit.freeThrowsMade;
        line->freeThrowsAttempted += credit.freeThrowsAttempted;
        line->turnovers += credit.turnovers;
        line->fouls += credit.fouls;
    }
    // Minutes are credited in whole blocks when lineups are drawn, ahead of the play they cover.
    // Partway through the match they are therefore replaced by time on court so far, rounded down:
    // 125 seconds show as 2 minutes. At the end the credited minutes stand.
    if (possessions < _possessions.size()) {
        for (BoxLine& line : lines) {
            line.minutes = SecondsOnCourt(possessions, teamID, line.player) / 60;
        }
    }
    return lines;
}

int MatchRecording::SecondsOnCourt(size_t possessions, int teamID,
                                   const PlayerPtr& player) const {
    int seconds = 0;
    for (size_t i = 0; i < possessions && i < _possessions.size(); ++i) {
        const Possession& p = _possessions[i];
        // Any ID other than the home team's selects the away five.
        const auto& five = teamID == _homeTeamID ? p.homeOnCourt : p.awayOnCourt;
        if (std::find(five.begin(), five.end(), player) != five.end()) {
            seconds += p.seconds;
        }
    }
    return seconds;
}

// Throws std::out_of_range for an index past the end. The description part is filled in by Finish.
std::string MatchRecording::Line(size_t index) const {
    const Possession& p = _possessions.at(index);
    return fmt::format("{0} {1}  {2}-{3}  {4}", PlayByPlay::PeriodText(p.period),
                       PlayByPlay::ClockText(p.secondsLeft), p.homePoints, p.awayPoints, p.text);
}

// Every event passes through here first, and is recorded only when this returns true. An
// unfamiliar match ID starts a fresh recording, replacing that of an ignored match, until a
// watched match has been found; after that it closes the recorder for good.
bool MatchRecorder::Enter(int matchID) {
    if (_done) {
        return false;
    }
    if (matchID != _currentMatch) {
        if (_currentWatched) {
            // The team's match is over: the next match's events are none of ours.
            _done = true;
            return false;
        }
        _currentMatch = matchID;
        _currentIgnored = false;
        _recording = std::make_shared<MatchRecording>();
        _recording->_matchID = matchID;
        _pendingAssist = nullptr;
        _pendingRebound = nullptr;
    }
    return !_currentIgnored;
}

void MatchRecorder::OnMinutesCredited(int matchID, const Player& player, int minutes) {
    if (Enter(matchID)) {
        _recording->_credits.push_back({Shared(&player), minutes});
    }
}

void MatchRecorder::OnActionCredited(int matchID, const Player& player, ResultAction action,
                                     int assists) {
    if (!Enter(matchID)) {
        return;
    }
    MatchRecording::Credit credit{Shared(&player)};
    credit.points = PointsForResult(action);
    // The assist and the rebound are also remembered until the possession event arrives, because
    // its record does not name the passer or rebounder.
    if (action == ResultAction::Pass) {
        credit.assists = assists;
        if (assists > 0) {
            _pendingAssist = credit.player;
        }
    } else if (action == ResultAction::Rebound) {
        credit.rebounds = 1;
        _pendingRebound = credit.player;
    }
    // Misses, steals, blocks and passes without an assist add nothing to the box score, so no
    // entry is stored for them.
    if (credit.points != 0 || credit.assists != 0 || credit.rebounds != 0) {
        _recording->_credits.push_back(std::move(credit));
    }
}

void MatchRecorder::OnStatCredited(int matchID, const Player& player, Stat stat, int amount) {
    if (!Enter(matchID)) {
        return;
    }
    MatchRecording::Credit credit{Shared(&player)};
    switch (stat) {
        // A made free throw is worth one point, so the amount counts twice over: 2 made adds 2
        // points and 2 to the free throws made. Field goals score through the points counters
        // alone.
        case Stat::FreeThrowsMade:
            credit.points = amount;
            credit.freeThrowsMade = amount;
            break;
        case Stat::TwoPointersPoints:
        case Stat::ThreePointersPoints:
            credit.points = amount;
            break;
        case Stat::FreeThrowsAttempted:
            credit.freeThrowsAttempted = amount;
            break;
        case Stat::Assists:
            credit.assists = amount;
            _pendingAssist = credit.player;
            break;
        case Stat::Rebounds:
            credit.rebounds = amount;
            _pendingRebound = credit.player;
            break;
        case Stat::Turnovers:
            credit.turnovers = amount;
            break;
        case Stat::PersonalFouls:
            credit.fouls = amount;
            break;
        default:
            // Minutes come through OnMinutesCredited; attempts, makes, steals and blocks are
            // not in the live box score.
            return;
    }
    _recording->_credits.push_back(std::move(credit));
}

void MatchRecorder::OnPossessionPlayed(const PossessionRecord& record) {
    if (!Enter(record.matchID)) {
        return;
    }
    // The first possession settles whether this match involves the followed team. If not, the
    // credits gathered so far are dropped and Enter turns away the rest of that match.
    if (!_currentWatched) {
        if (record.homeTeamID != _teamID && record.awayTeamID != _teamID) {
            // Another match: nothing of it is kept.
            _currentIgnored = true;
            _recording->_credits.clear();
            return;
        }
        _currentWatched = true;
        _recording->_homeTeamID = record.homeTeamID;
        _recording->_awayTeamID = record.awayTeamID;
    }
    MatchRecording::Possession p;
    p.period = record.period;
    p.secondsLeft = record.secondsLeft;
    p.seconds = record.seconds;
    p.attackingTeamID = record.attackingTeamID;
    p.action = record.action;
    p.credited = Shared(record.credited);
    const bool made = PointsForResult(record.action) > 0;
    // A ball handler who passed and then shot himself has no assist on his own basket.
    if (made && _pendingAssist != p.credited) {
        p.assistedBy = std::move(_pendingAssist);
    }
    p.rebounder = std::move(_pendingRebound);
    // An assist left over from a possession without a basket must not attach itself to the next
    // one.
    _pendingAssist = nullptr;
    _pendingRebound = nullptr;
    p.homePoints = record.homePoints;
    p.awayPoints = record.awayPoints;
    for (size_t i = 0; i < record.homeOnCourt.size(); ++i) {
        p.homeOnCourt[i] = Shared(record.homeOnCourt[i]);
        p.awayOnCourt[i] = Shared(record.awayOnCourt[i]);
    }
    p.turnover = record.turnover;
    p.lostBy = Shared(record.lostBy);
    p.fouler = Shared(record.fouler);
    p.fouledShotPoints = record.fouledShotPoints;
    p.freeThrowsAttempted = record.freeThrowsAttempted;
    p.freeThrowsMade = record.freeThrowsMade;
    p.fouledOut = Shared(record.fouledOut);
    p.injured = Shared(record.injured);
    p.injuryMatches = record.injuryMatches;
    // Marks the end of this possession's share of the credits. This relies on the event coming
    // after all its credits, the rebound included; minutes credited later count towards the next
    // possession.
    p.creditsEnd = _recording->_credits.size();
    _recording->_possessions.push_back(std::move(p));
}

// Closes the recorder to further events and returns the recording, or null when no possession of
// the followed team was seen. The texts are written only now because possessions hold team IDs,
// not names.
MatchRecordingPtr MatchRecorder::Finish(std::string homeTeamName, std::string awayTeamName) {
    _done = true;
    if (!_currentWatched || _recording == nullptr) {
        return nullptr;
    }
    _recording->_homeTeamName = std::move(homeTeamName);
    _recording->_awayTeamName = std::move(awayTeamName);
    for (MatchRecording::Possession& p : _recording->_possessions) {
        const std::string& attacking = p.attackingTeamID == _recording->_homeTeamID
                                           ? _recording->_homeTeamName
                                           : _recording->_awayTeamName;
        p.text = PlayByPlay::Describe(p, attacking);
    }
    return _recording;
}

}  // namespace cw
