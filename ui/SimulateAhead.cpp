/*
 * Plays one week after another behind closed transition doors until the season's stage changes or
 * a stop is asked for. StartRun checks that a run is possible, sets up its state and launches the
 * Run coroutine, which advances the game and waits over frames for each week to finish. PressStop
 * only sets a flag that Run reads between weeks. ReadProgress renews the progress values at the
 * start and after each week, before OnChanged is raised.
 */
#include "ui/SimulateAhead.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "engine/Log.h"
#include "persistence/LocalSaveManager.h"
#include "season/LeagueSystem.h"
#include "season/Match.h"
#include "season/PlayoffSystem.h"
#include "ui/Notification.h"
#include "ui/TransitionAnimation.h"

namespace cw {

namespace {

// Far more advances than any season or playoffs take: a stage that never ends cannot keep the
// doors closed for ever.
constexpr int kMostWeeks = 1000;

}  // namespace

SimulateAhead::SimulateAhead(GameContext& context) : _context(context) {}

SimulateAhead::~SimulateAhead() = default;

SimulateAhead::Target SimulateAhead::Offered() const {
    if (!_context.Game().GetTeamPickedStatus()) {
        return Target::None;
    }
    switch (_context.Stage()) {
        case SeasonStage::RegularSeason:
            return Target::Playoffs;
        case SeasonStage::Playoffs:
            return Target::EndOfPlayoffs;
        case SeasonStage::OffSeason:
            break;
    }
    return Target::None;
}

const char* SimulateAhead::TextOf(Target target) {
    switch (target) {
        case Target::Playoffs:
            return kToPlayoffsText;
        case Target::EndOfPlayoffs:
            return kToEndOfPlayoffsText;
        case Target::None:
            break;
    }
    return "";
}

bool SimulateAhead::StartRun() {
    const Target offered = Offered();
    // A week already under way (its doors, its matches) is finished first by its own control.
    if (_running || offered == Target::None || _context.Transition().IsTransitionRunning() ||
        _context.League().IsSimulating()) {
        return false;
    }
    _running = true;
    _stopAsked = false;
    // The target is fixed for the whole run, because Offered changes its answer once the stage
    // moves on. It must be set before ReadProgress and Run, which both read it.
    _target = offered;
    _lastStop = StopReason::None;
    _weeksPlayed = 0;
    _titleText = TextOf(offered);
    // Reminders stay held until Run releases them after the doors have opened.
    _context.Notifications().HoldReminders(true);
    ReadProgress();
    OnChanged.Raise();
    _routine = GetScene()->StartRoutine(Run());
    return true;
}

// The week being played is still finished. Further presses change nothing and raise no event.
void SimulateAhead::PressStop() {
    if (_running && !_stopAsked) {
        _stopAsked = true;
        OnChanged.Raise();
    }
}

engine::Routine SimulateAhead::Run() {
    TransitionAnimation& transition = _context.Transition();
    co_await transition.HoldClosed();
    StopReason reason = StopReason::None;
    while (reason == StopReason::None) {
        // Tested before the stop flag, so a stop asked for during the week that reaches the target
        // still ends as Reached. Both tests come before the next advance, so no week is cut short.
        if (TargetReached()) {
            reason = StopReason::Reached;
            break;
        }
        if (_stopAsked) {
            reason = StopReason::Asked;
            break;
        }
        // The week control's own operation: the week plays behind the held doors.
        _context.Game().Advance();
        // At least one frame passes after the advance before its state is looked at. The week
        // counts as over only when no transition is queued and the league no longer simulates, and
        // only then is progress read.
        do {
            co_await engine::NextFrame{};
        } while (transition.HasQueuedTransitions() || _context.League().IsSimulating());
        ++_weeksPlayed;
        ReadProgress();
        OnChanged.Raise();
        if (_weeksPlayed >= kMostWeeks) {
            engine::Log::Error("The season did not reach its next stage; the run stops");
            reason = StopReason::Asked;
        }
    }
    engine::Log::Info(fmt::format("Simulated {0} weeks ahead", _weeksPlayed));
    co_await transition.OpenHeld();
    Notification& notifications = _context.Notifications();
    notifications.HoldReminders(false);
    // One reminder for the whole run, and only when there is something to lose.
    if (_context.LocalSaves().HasUnsavedProgress()) {
        notifications.ShowNotification(GameManager::kSaveReminderText, NotificationType::Reminder,
                                       GameManager::kReminderSeconds);
    }
    // Cleared only after the doors have opened, so StartRun refuses a new run until this one has
    // finished. The stop reason is set before OnChanged, so listeners can read it.
    _running = false;
    _stopAsked = false;
    _lastStop = reason;
    OnChanged.Raise();
}

bool SimulateAhead::TargetReached() const {
    switch (_target) {
        case Target::Playoffs:
            // Tests that the starting stage has been left rather than that a certain one has
            // begun, so any later stage ends the run too.
            return _context.Stage() != SeasonStage::RegularSeason;
        case Target::EndOfPlayoffs:
            return _context.Stage() != SeasonStage::Playoffs;
        case Target::None:
            break;
    }
    // With no target the run counts as finished, so the loop would end without playing a week.
    return true;
}

int SimulateAhead::RegularSeasonWeeks() const {
    int weeks = 0;
    for (const MatchPtr& match : _context.League().GetMatches()) {
        // The highest week number, not the number of matches, since many matches share a week; an
        // empty schedule gives 0.
        weeks = std::max(weeks, match->GetWeek());
    }
    return weeks;
}

std::pair<int, int> SimulateAhead::UserGames() const {
    const int user = _context.Game().GetTeamID();
    const int week = _context.Week();
    int played = 0;
    int games = 0;
    for (const MatchPtr& match : _context.League().GetMatches()) {
        if (match->IsMyTeamMatch(user)) {
            ++games;
            // Games count by their week, not by their result, so one in the current week is
            // included. In week 12, a team with games in weeks 1 to 10, 12 and 13 has played 11 of
            // 12.
            played += match->GetWeek() <= week ? 1 : 0;
        }
    }
    return {played, games};
}

void SimulateAhead::ReadProgress() {
    if (_context.Stage() == SeasonStage::RegularSeason) {
        // The season's last advance is the week after the last games: it starts the playoffs.
        _progressMaximum = std::max(1, RegularSeasonWeeks() + 1);
        // If the last games are in week 26, the maximum is 27 while the text says "of 26", because
        // the extra advance is not a week with games.
        _progress = std::clamp(_context.Week(), 0, _progressMaximum);
        // The schedule has weeks in which a team rests, so its weeks outnumber a team's games:
        // both are named, so that neither is read as the other.
        const auto [played, games] = UserGames();
        _progressText = games > 0 ? fmt::format("Week {0} of {1} · Game {2} of {3}", _progress,
                                                _progressMaximum - 1, played, games)
                                  : fmt::format("Week {0} of {1}", _progress,
                                                _progressMaximum - 1);
        return;
    }
    _progressMaximum = PlayoffSystem::kRoundCount;
    if (_context.Stage() == SeasonStage::Playoffs) {
        // Rounds count from 0, and the clamp keeps the shown number between 1 and the round count.
        // Progress takes the round before adding one, so it stays below the maximum until the
        // playoffs are over.
        const int round = std::clamp(_context.Playoffs().GetPlayoffRound(), 0,
                                     PlayoffSystem::kRoundCount - 1);
        _progress = round;
        _progressText = fmt::format("Playoffs · Round {0} of {1} · Week {2}", round + 1,
                                    PlayoffSystem::kRoundCount, _context.Week());
        return;
    }
    _progress = _progressMaximum;
    // The stage alone does not say which run has just ended, so the text follows the target.
    _progressText = _target == Target::Playoffs ? "Regular season complete" : "Playoffs complete";
}

}  // namespace cw
