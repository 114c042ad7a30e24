/*
 * Replays a finished match by counting how many of its possessions are revealed. SetRecording
 * resets that count and starts a routine that feeds each frame's time to Advance, which turns time
 * into possessions. The score, clock, feed, lineups and box score are worked out on request from
 * the recording and the count, so they agree with one another. OnChanged tells the view to ask
 * again.
 */
#include "ui/MatchScreenModel.h"

#include <algorithm>

#include "core/GameContext.h"
#include "model/Extensions.h"
#include "model/Player.h"
#include "model/Team.h"
#include "season/LeagueSystem.h"
#include "sim/PlayByPlay.h"
#include "ui/Navigation.h"

namespace cw {

namespace {

// The team names are returned by reference, so without a recording they need an empty string that
// outlives the call.
const std::string kNoName;

}  // namespace

MatchScreenModel::MatchScreenModel(GameContext& context) : _context(context) {}

MatchScreenModel::~MatchScreenModel() {
    StopPlayback();
}

void MatchScreenModel::SetRecording(MatchRecordingPtr recording) {
    // Dropping the old token ends the earlier routine at its next frame. Two routines on one model
    // would both add the frame's time and play the match too fast.
    StopPlayback();
    _recording = std::move(recording);
    _revealed = 0;
    _elapsed = 0.0f;
    _speed = Speed::Normal;
    // The systems exist by the time a match is shown, not yet when the screen is made.
    _scene = _context.League().GetScene();
    // A recording without possessions counts as finished at once, so no routine is started for it.
    if (_recording != nullptr && _scene != nullptr && !IsFinished()) {
        _playbackToken = std::make_shared<int>(0);
        _scene->StartRoutine(Playback(_playbackToken));
    }
    OnChanged.Raise();
}

// The model never reaches into the scene to stop its routine: the window ends the scene before
// its screens, so at the model's end the scene may be gone. The routine instead ends by itself at
// the first frame after the model dropped its token.
engine::Routine MatchScreenModel::Playback(std::weak_ptr<int> following) {
    while (true) {
        co_await engine::NextFrame{};
        // The token must be tested first: once it has expired the model may be gone, and
        // IsFinished reads the model's members.
        if (following.expired() || IsFinished()) {
            co_return;
        }
        Advance(_scene->DeltaTime());
    }
}

void MatchScreenModel::StopPlayback() {
    _playbackToken.reset();
}

void MatchScreenModel::Advance(float seconds) {
    if (_recording == nullptr || IsFinished()) {
        return;
    }
    // The speed's enum value is the multiplier. At Fast, a step of 0.3 seconds adds 1.2, which
    // reveals one possession and carries about 0.2 over to the next call.
    _elapsed += seconds * static_cast<float>(static_cast<int>(_speed));
    const size_t before = _revealed;
    while (_elapsed >= kSecondsPerPossession && !IsFinished()) {
        _elapsed -= kSecondsPerPossession;
        ++_revealed;
    }
    // Most frames reveal nothing, so the view is told only when the count has moved.
    if (_revealed != before) {
        OnChanged.Raise();
    }
}

void MatchScreenModel::SetSpeed(Speed speed) {
    _speed = speed;
    OnChanged.Raise();
}

void MatchScreenModel::PlayToEnd() {
    if (_recording == nullptr) {
        return;
    }
    // The routine needs no stopping here; it finds the match finished at its next frame and
    // returns.
    _revealed = _recording->GetPossessions().size();
    OnChanged.Raise();
}

void MatchScreenModel::PressSkip() {
    StopPlayback();
    if (_recording != nullptr) {
        _revealed = _recording->GetPossessions().size();
    }
    Navigation& navigator = _context.Navigator();
    if (ui::Canvas* canvas = navigator.GetCanvas(CanvasKey::Match); canvas != nullptr) {
        navigator.CloseCanvas(canvas);
    }
}

bool MatchScreenModel::IsFinished() const {
    // A missing recording counts as finished, which keeps the playback from running on nothing.
    return _recording == nullptr || _revealed >= _recording->GetPossessions().size();
}

const MatchRecording::Possession* MatchScreenModel::Latest() const {
    if (_recording == nullptr || _revealed == 0) {
        return nullptr;
    }
    // The count is one more than the last revealed index: with 3 revealed, the latest is at index
    // 2. The pointer is into the recording, so it should not be kept past a change of recording.
    return &_recording->GetPossessions()[_revealed - 1];
}

const std::string& MatchScreenModel::HomeTeamName() const {
    return _recording != nullptr ? _recording->GetHomeTeamName() : kNoName;
}

const std::string& MatchScreenModel::AwayTeamName() const {
    return _recording != nullptr ? _recording->GetAwayTeamName() : kNoName;
}

std::string MatchScreenModel::HomeScoreText() const {
    const auto* p = Latest();
    return std::to_string(p != nullptr ? p->homePoints : 0);
}

std::string MatchScreenModel::AwayScoreText() const {
    const auto* p = Latest();
    return std::to_string(p != nullptr ? p->awayPoints : 0);
}

std::string MatchScreenModel::PeriodText() const {
    const auto* p = Latest();
    return PlayByPlay::PeriodText(p != nullptr ? p->period : 1);
}

std::string MatchScreenModel::ClockText() const {
    const auto* p = Latest();
    // Before the first possession the clock shows a full period, matching the score of 0 and the
    // first period given by the other texts.
    return PlayByPlay::ClockText(p != nullptr ? p->secondsLeft : kSecondsPerPeriod);
}

std::vector<std::string> MatchScreenModel::Feed() const {
    std::vector<std::string> lines;
    // Without a recording the count is zero, so the loop does not touch it. The index is unsigned,
    // so the loop runs from the count down to 1 and subtracts inside; counting down to 0 would
    // wrap around.
    for (size_t i = _revealed; i > 0; --i) {
        lines.push_back(_recording->Line(i - 1));
    }
    return lines;
}

std::vector<std::string> MatchScreenModel::OnCourt(int teamID) const {
    std::vector<std::string> names;
    if (_recording == nullptr || _recording->GetPossessions().empty()) {
        return names;
    }
    // Before the tip-off the first possession's lineups are the ones on court.
    const auto& p = _revealed > 0 ? _recording->GetPossessions()[_revealed - 1]
                                  : _recording->GetPossessions().front();
    // Any id other than the home team's gives the away side.
    const auto& five = teamID == _recording->GetHomeTeamID() ? p.homeOnCourt : p.awayOnCourt;
    for (const PlayerPtr& player : five) {
        if (player != nullptr) {
            names.push_back(player->GetFullName() + " (" + player->GetPosition() + ")");
        }
    }
    return names;
}

std::vector<MatchScreenModel::Row> MatchScreenModel::BoxScore(int teamID) const {
    std::vector<Row> rows;
    if (_recording == nullptr) {
        return rows;
    }
    std::vector<MatchRecording::BoxLine> lines = _recording->BoxScoreAfter(_revealed, teamID);
    // Most minutes first; equal minutes keep roster order, as on the result screen.
    const TeamPtr team = _context.League().GetTeam(teamID);
    const auto rosterIndex = [&](const PlayerPtr& player) {
        if (team == nullptr) {
            return size_t{0};
        }
        const auto& roster = team->GetPlayersFromTeam();
        // A player no longer on the roster gets the roster's size as index and so comes after the
        // others with the same minutes.
        return static_cast<size_t>(std::find(roster.begin(), roster.end(), player) - roster.begin());
    };
    std::sort(lines.begin(), lines.end(), [&](const auto& a, const auto& b) {
        if (a.minutes != b.minutes) {
            return a.minutes > b.minutes;
        }
        return rosterIndex(a.player) < rosterIndex(b.player);
    });
    for (const auto& line : lines) {
        // The order of the figures is fixed by the row's readers: free throws made must stay at
        // index 4, which is kFreeThrowsStat. The attempts travel beside the list.
        rows.push_back({line.player->GetFullName() + " <color=#FF9900>" +
                            Extensions::PositionInitials(line.player->GetPosition()),
                        {static_cast<float>(line.minutes), static_cast<float>(line.points),
                         static_cast<float>(line.assists), static_cast<float>(line.rebounds),
                         static_cast<float>(line.freeThrowsMade),
                         static_cast<float>(line.turnovers), static_cast<float>(line.fouls)},
                        line.player, line.freeThrowsAttempted});
    }
    return rows;
}

}  // namespace cw
