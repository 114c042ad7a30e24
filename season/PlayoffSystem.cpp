/*
 * Runs the playoff bracket from the final standings to the last series. Awake subscribes to two
 * events: the end of the regular season fills the first round, and the end of a round fills the
 * next one with its winners or, after the last, announces the end of the playoffs. The simulate
 * routines only play games on a round; the bracket moves on through those events while they run,
 * so _currentRound can change within a call. _nextMatchup remembers the user's latest series and
 * helps decide which result is shown.
 */
#include "season/PlayoffSystem.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "engine/Log.h"
#include "model/Team.h"
#include "season/LeagueSystem.h"
#include "season/Match.h"
#include "ui/Navigation.h"

namespace cw {

// Each round sits behind its own pointer because it can't be moved; growing the vector moves only
// the pointers and leaves the rounds at their addresses.
PlayoffSystem::PlayoffSystem(GameContext& context) : _context(context) {
    for (int round = 0; round < kRoundCount; ++round) {
        _playoffRounds.push_back(
            std::make_unique<PlayoffRound>(round, kSlotsPerRound[static_cast<size_t>(round)]));
    }
}

void PlayoffSystem::Awake() {
    _subscriptions.push_back(LeagueSystem::OnRegularSeasonFinished.Subscribe(
        [this](const TeamList& standings, SeasonStage seasonStage) {
            GetPlayoffTeams(standings, seasonStage);
        }));
    _subscriptions.push_back(PlayoffRound::OnPlayoffRoundFinished.Subscribe(
        [this](const TeamList& advancingTeams) { InitializeNextRound(advancingTeams); }));
}

void PlayoffSystem::GetPlayoffTeams(const TeamList& standings, SeasonStage seasonStage) {
    (void)seasonStage;
    if (standings.size() < static_cast<size_t>(kPlayoffTeamCount)) {
        engine::Log::Error(fmt::format(
            "The playoffs need {0} teams but the standings hold {1}; no bracket was made",
            kPlayoffTeamCount, standings.size()));
        return;
    }
    // The standings must come best team first: a team's position here becomes its seed.
    const TeamList qualified(standings.begin(), standings.begin() + kPlayoffTeamCount);
    if (!CanFillRound(0, qualified)) {
        return;
    }
    _playoffTeams = qualified;
    // The counter still stands on the last round after a finished bracket, so a new one has to set
    // it back before filling.
    _currentRound = 0;
    SetTeamsInRound(0, _playoffTeams);
}

bool PlayoffSystem::CanFillRound(int round, const TeamList& teams) const {
    if (round < 0 || round >= kRoundCount) {
        engine::Log::Error(fmt::format("There is no playoff round {0}", round));
        return false;
    }
    // Each series takes two teams, so a round of 4 slots needs exactly 8; one too many is refused
    // as well as one too few.
    const size_t needed = 2 * static_cast<size_t>(kSlotsPerRound[static_cast<size_t>(round)]);
    if (teams.size() != needed) {
        engine::Log::Error(fmt::format("Playoff round {0} needs {1} teams but was given {2}", round,
                                       needed, teams.size()));
        return false;
    }
    if (std::any_of(teams.begin(), teams.end(), [](const TeamPtr& team) { return !team; })) {
        engine::Log::Error(fmt::format("Playoff round {0} was given a missing team", round));
        return false;
    }
    return true;
}

void PlayoffSystem::SetTeamsInRound(int round, const TeamList& teamsInRound) {
    if (!CanFillRound(round, teamsInRound)) {
        return;
    }
    PlayoffRound& target = *_playoffRounds[static_cast<size_t>(round)];
    if (round == 0) {
        FillFirstRound(target, teamsInRound);
    } else {
        FillInPairs(target, teamsInRound);
    }
    SetNextMatch();
}

void PlayoffSystem::FillFirstRound(PlayoffRound& round, const TeamList& teams) {
    // Best against worst, next best against next worst; the slot order keeps seeds 1 and 2 apart
    // until the final.
    const int n = static_cast<int>(teams.size());
    for (int i = 0; i < n / 2; ++i) {
        // Even i keeps its slot and odd i counts back from the end, which gives each pair its own
        // slot when n / 2 is even. With 16 teams, seeds 1, 2, 3 and 4 go to slots 0, 7, 2 and 5,
        // so 1 and 3 share the upper half and 2 and 4 the lower.
        const int slot = i % 2 == 0 ? i : n / 2 - i;
        const TeamPtr& better = teams[static_cast<size_t>(i)];
        const TeamPtr& worse = teams[static_cast<size_t>(n - 1 - i)];
        round.AddMatchup(slot, better->GetTeamID(), i + 1, worse->GetTeamID(), n - i);
    }
}

void PlayoffSystem::FillInPairs(PlayoffRound& round, const TeamList& teams) {
    // Winners come in slot order, so neighbouring slots meet and the upper slot's winner hosts.
    for (size_t k = 0; 2 * k + 1 < teams.size(); ++k) {
        // Later rounds carry no seeds and pass 0, so only the first round can tell a team's seed.
        round.AddMatchup(static_cast<int>(k), teams[2 * k]->GetTeamID(), 0,
                         teams[2 * k + 1]->GetTeamID(), 0);
    }
}

void PlayoffSystem::InitializeNextRound(const TeamList& advancingTeams) {
    if (_currentRound < kRoundCount - 1) {
        // Advanced before the fill because SetNextMatch, called at its end, looks for the user's
        // series in the current round.
        ++_currentRound;
        SetTeamsInRound(_currentRound, advancingTeams);
        return;
    }
    OnPlayoffsFinished.Raise(TeamList{}, SeasonStage::OffSeason);
}

int PlayoffSystem::UserTeamID() const {
    return _context.Game().GetTeamID();
}

PlayoffMatchupPtr PlayoffSystem::FindUserMatchup() const {
    const int user = UserTeamID();
    for (const PlayoffMatchupPtr& matchup : CurrentRound().GetMatchups()) {
        if (matchup->HasTeam(user)) {
            return matchup;
        }
    }
    return nullptr;
}

bool PlayoffSystem::IsTeamInPlayoffs() const {
    const PlayoffMatchupPtr matchup = FindUserMatchup();
    // A series won still counts as being in, which covers the wait until the other series of the
    // round are decided.
    return matchup != nullptr &&
           (!matchup->GetMatchupStatus() || matchup->GetSeriesWinner() == UserTeamID());
}

bool PlayoffSystem::MyTeamSeriesOver() const {
    const PlayoffMatchupPtr matchup = FindUserMatchup();
    // Having no series in the current round counts as over, so this is also true for a team that
    // was knocked out earlier or never qualified.
    return matchup == nullptr || matchup->GetSeriesWinner() != -1;
}

void PlayoffSystem::SetNextMatch() {
    // Once the user's team is out, the old value stays, so its last series remains available to
    // show.
    if (IsTeamInPlayoffs()) {
        _nextMatchup = FindUserMatchup();
    }
}

PlayoffMatchupPtr PlayoffSystem::GetNextMatchData() {
    SetNextMatch();
    return _nextMatchup;
}

PlayoffMatchupPtr PlayoffSystem::FindNextMatchData() const {
    return IsTeamInPlayoffs() ? FindUserMatchup() : _nextMatchup;
}

PlayoffMatchupList PlayoffSystem::GetAllPlayoffsMatchups() const {
    PlayoffMatchupList all;
    for (const auto& round : _playoffRounds) {
        const PlayoffMatchupList& matchups = round->GetMatchups();
        all.insert(all.end(), matchups.begin(), matchups.end());
    }
    return all;
}

void PlayoffSystem::SetLoadData(int playoffRound, const PlayoffMatchupList& playoffMatchups) {
    if (playoffRound < 0 || playoffRound >= kRoundCount) {
        engine::Log::Error(
            fmt::format("The saved playoff round {0} does not exist; the bracket was not loaded",
                        playoffRound));
        return;
    }
    // The checks all come before the first write, so a refused save leaves the present bracket as
    // it was. The list is flat, in round and then slot order, as GetAllPlayoffsMatchups builds it:
    // with rounds of 8, 4, 2 and 1 slots, index 8 is the first slot of the second round.
    const size_t slots = GetAllPlayoffsMatchups().size();
    if (playoffMatchups.size() != slots) {
        engine::Log::Error(fmt::format(
            "The saved bracket holds {0} series but has {1} slots; the bracket was not loaded",
            playoffMatchups.size(), slots));
        return;
    }
    if (std::any_of(playoffMatchups.begin(), playoffMatchups.end(),
                    [](const PlayoffMatchupPtr& matchup) { return !matchup; })) {
        engine::Log::Error("The saved bracket has an empty slot; the bracket was not loaded");
        return;
    }
    _currentRound = playoffRound;
    size_t next = 0;
    for (const auto& round : _playoffRounds) {
        for (int slot = 0; slot < round->GetSlotCount(); ++slot) {
            round->SetMatchup(slot, playoffMatchups[next++]);
        }
    }
    // The series remembered before the load, and the teams qualified then, belong to another
    // league: keeping them would keep the old teams and their players alive and listening.
    _nextMatchup = nullptr;
    // Reads the first round's slots, so it must follow the loop that fills them.
    RestoreQualifiedTeams();
    SetNextMatch();
}

void PlayoffSystem::RestoreQualifiedTeams() {
    _playoffTeams.clear();
    const LeagueSystem& league = _context.League();
    // The first round holds every qualified team, each with its seed.
    std::vector<std::pair<int, TeamPtr>> seeded;
    for (const PlayoffMatchupPtr& matchup : _playoffRounds.front()->GetMatchups()) {
        if (!matchup || matchup->IsPlaceholder()) {
            continue;
        }
        for (const auto& [teamID, seed] :
             {std::pair{matchup->GetHomeTeamID(), matchup->GetHomeTeamSeed()},
              std::pair{matchup->GetAwayTeamID(), matchup->GetAwayTeamSeed()}}) {
            // A team the league can't find is left out, so the league has to hold its teams before
            // the bracket is loaded.
            if (TeamPtr team = league.GetTeam(teamID)) {
                seeded.emplace_back(seed, team);
            }
        }
    }
    std::stable_sort(seeded.begin(), seeded.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [seed, team] : seeded) {
        _playoffTeams.push_back(team);
    }
}

PlayoffRound* PlayoffSystem::GetRound(int index) const {
    if (index < 0 || index >= kRoundCount) {
        engine::Log::Error(fmt::format("There is no playoff round {0}", index));
        return nullptr;
    }
    return _playoffRounds[static_cast<size_t>(index)].get();
}

engine::Routine PlayoffSystem::SimulateGameweekInPlayoffRound() {
    // Taken before playing, since the game that ends a round moves the current round on, and this
    // series is no longer found there.
    const PlayoffMatchupPtr playedSeries = FindUserMatchup();
    CurrentRound().SimMatches();
    SetNextMatch();
    OpenMatchResult(GameToShowAfterGameweek(playedSeries));
    // Paced as the league's week is: behind doors held for a run, the next week may start in
    // the same frame while it has time left.
    co_await engine::NextFrameOnceBudgetSpent{};
}

MatchPtr PlayoffSystem::GameToShowAfterGameweek(const PlayoffMatchupPtr& playedSeries) const {
    // When the user's game decided the round and his team went through, the next matchup is
    // already the new round's series, which has no game yet: the result to show is the game
    // that decided the series just finished.
    if (playedSeries != nullptr && playedSeries != _nextMatchup) {
        return playedSeries->GetLastPlayedMatch();
    }
    // Reached while no new series has replaced the one just played, and also for a team knocked
    // out, whose last series _nextMatchup still holds. A null result makes OpenMatchResult fall
    // back to the main menu.
    return _nextMatchup != nullptr ? _nextMatchup->GetLastPlayedMatch() : nullptr;
}

engine::Routine PlayoffSystem::SimulateRestOfPlayoffRound() {
    // The round is looked up before playing: its end moves the current round on.
    PlayoffRound& round = CurrentRound();
    round.SimSeries();
    SetNextMatch();
    OpenMainMenu();
    co_await engine::NextFrameOnceBudgetSpent{};
}

engine::Routine PlayoffSystem::SimulateEntirePlayoffs() {
    // The start is read once and the loop counts by itself, because _currentRound moves during
    // SimSeries. Each later pass relies on the end of the round before it having filled this one's
    // slots.
    for (int round = _currentRound; round < kRoundCount; ++round) {
        _playoffRounds[static_cast<size_t>(round)]->SimSeries();
        co_await engine::NextFrameOnceBudgetSpent{};
    }
    OpenMainMenu();
}

void PlayoffSystem::OpenMatchResult(const MatchPtr& match) const {
    if (match == nullptr) {
        engine::Log::Warning("No played game of the user's series to show; opening the main menu");
        OpenMainMenu();
        return;
    }
    _context.Navigator().GoToScreen(Presentation::Replace, CanvasKey::MatchResult, match);
}

void PlayoffSystem::OpenMainMenu() const {
    _context.Navigator().GoToScreen(Presentation::Replace, CanvasKey::MainMenu,
                                    _context.League().GetTeam(UserTeamID()));
}

}  // namespace cw
