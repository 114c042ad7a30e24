/*
 * Keeps one entry per season and fills it in steps driven by events. The end of the regular season
 * opens the entry with the user's record, seed and the award winners; the end of the playoffs adds
 * the final and how far the user's team went; retirements are appended as they are reported. The
 * later steps write to the last entry in the list, so they depend on the first having run for that
 * season. OnHistoryChanged is raised after each change, and AwardsOf counts a player's awards by
 * walking the entries.
 */
#include "season/LeagueHistory.h"

#include <array>
#include <fmt/format.h>
#include <span>
#include <string_view>

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "engine/Log.h"
#include "model/Player.h"
#include "model/PlayerSeason.h"
#include "model/Team.h"
#include "season/LeagueSystem.h"
#include "season/PlayoffMatchup.h"
#include "season/PlayoffRound.h"
#include "season/PlayoffSystem.h"

namespace cw {

namespace {

// The points leader ranks by the same sum the league tab shows.
constexpr std::array<std::string_view, 3> kPointKeys = {"freeThrowsMade", "twoPointersPoints",
                                                        "threePointersPoints"};

// A player without a season counts as 0, the same figure the league's top lists rank him by, so
// the value stored matches the ranking.
float LatestAverage(const Player& player, std::span<const std::string_view> keys) {
    const PlayerSeason* season = player.GetLatestSeason();
    return season != nullptr ? season->GetAverageOfStat(keys) : 0.0f;
}

HistoryPlayer Remember(const Player& player, float value) {
    return HistoryPlayer{player.GetPlayerID(), player.GetFullName(), player.GetTeamID(), value};
}

// Only the first of the list is used. An empty list, which the league also returns for an unknown
// statistic key, gives a player with no ID, for whom IsSet is false.
HistoryPlayer Leader(const PlayerList& top, std::span<const std::string_view> keys) {
    if (top.empty() || !top.front()) {
        return {};
    }
    return Remember(*top.front(), LatestAverage(*top.front(), keys));
}

// The round the team's last series was in, and whether it won the final.
SeasonFinish FinishOf(const PlayoffSystem& playoffs, int teamID) {
    SeasonFinish finish = SeasonFinish::MissedPlayoffs;
    for (int round = 0; round < PlayoffSystem::kRoundCount; ++round) {
        const PlayoffRound* bracketRound = playoffs.GetRound(round);
        if (bracketRound == nullptr) {
            continue;
        }
        for (const PlayoffMatchupPtr& series : bracketRound->GetMatchups()) {
            if (!series || series->IsPlaceholder() || !series->HasTeam(teamID)) {
                continue;
            }
            // The round index is cast straight to the enum, so the enumerators must follow the
            // bracket's order. Rounds run upwards and the last one found wins: a team in rounds 0
            // and 1 but not 2 ends as SecondRound.
            finish = static_cast<SeasonFinish>(round);
            if (round == PlayoffSystem::kRoundCount - 1 && series->GetMatchupStatus() &&
                series->GetSeriesWinner() == teamID) {
                finish = SeasonFinish::Champion;
            }
        }
    }
    return finish;
}

}  // namespace

void LeagueHistory::Awake() {
    _subscriptions.push_back(LeagueSystem::OnRegularSeasonFinished.Subscribe(
        [this](const TeamList& standings, SeasonStage) { RecordRegularSeason(standings); }));
    _subscriptions.push_back(PlayoffSystem::OnPlayoffsFinished.Subscribe(
        [this](const TeamList&, SeasonStage) { RecordPlayoffs(); }));
    // LeagueSystem listens to the same event with the opposite test: a player the rules do not
    // retire goes to its waiting list and is not entered here.
    _subscriptions.push_back(Player::OnContractExpired.Subscribe([this](const PlayerPtr& player) {
        if (player && _context.Rules().Rosters().RetiresWhenContractEnds(*player)) {
            RecordRetirement(*player);
        }
    }));
    _subscriptions.push_back(
        LeagueSystem::OnPlayersRetired.Subscribe([this](const PlayerList& players) {
            for (const PlayerPtr& player : players) {
                RecordRetirement(*player);
            }
        }));
}

void LeagueHistory::SetLoadData(std::vector<SeasonHistory> seasons) {
    _seasons = std::move(seasons);
    OnHistoryChanged.Raise();
}

// The pointer goes into the vector, so it holds only until an entry is added or the list is
// replaced.
SeasonHistory* LeagueHistory::CurrentEntry() {
    return _seasons.empty() ? nullptr : &_seasons.back();
}

void LeagueHistory::RecordRegularSeason(const TeamList& standings) {
    const LeagueSystem& league = _context.League();
    const GameManager& game = _context.Game();
    SeasonHistory entry;
    entry.Season = game.GetCurrentSeason();
    entry.UserTeamID = game.GetTeamID();
    for (size_t i = 0; i < standings.size(); ++i) {
        const TeamPtr& team = standings[i];
        if (!team || team->GetTeamID() != entry.UserTeamID) {
            continue;
        }
        const TeamSeason& record = team->GetCurrentSeasonStats();
        entry.UserWins = record.GetWins();
        entry.UserLosses = record.GetLosses();
        // The standings come best team first, so index 2 gives seed 3. FirstRound stands until
        // RecordPlayoffs works out the real finish; a team below the playoff places keeps seed 0
        // and MissedPlayoffs.
        if (static_cast<int>(i) < PlayoffSystem::kPlayoffTeamCount) {
            entry.UserSeed = static_cast<int>(i) + 1;
            entry.UserFinish = static_cast<int>(SeasonFinish::FirstRound);
        }
    }
    const PlayerList mvp = league.GetMVPList(1);
    if (!mvp.empty() && mvp.front()) {
        // The MVP's value is his score, which is multiplied by the matches played, and not a
        // per-match average.
        entry.MVP = Remember(*mvp.front(), LeagueSystem::GetMVPScore(*mvp.front()));
    }
    constexpr std::array<std::string_view, 1> kAssists = {"assists"};
    constexpr std::array<std::string_view, 1> kRebounds = {"rebounds"};
    entry.TopScorer = Leader(league.GetTopListOfStat(std::span<const std::string_view>(kPointKeys), 1),
                             kPointKeys);
    entry.TopPasser = Leader(league.GetTopListOfStat(kAssists[0], 1), kAssists);
    entry.TopRebounder = Leader(league.GetTopListOfStat(kRebounds[0], 1), kRebounds);
    // A season is entered once; a second end of the same season (a reloaded game that replays
    // its last week) replaces the first.
    if (SeasonHistory* last = CurrentEntry(); last != nullptr && last->Season == entry.Season) {
        *last = std::move(entry);
    } else {
        _seasons.push_back(std::move(entry));
    }
    OnHistoryChanged.Raise();
}

void LeagueHistory::RecordPlayoffs() {
    SeasonHistory* entry = CurrentEntry();
    if (entry == nullptr) {
        engine::Log::Warning("The playoffs ended without a season to enter them in");
        return;
    }
    const PlayoffSystem& playoffs = _context.Playoffs();
    const PlayoffRound* finalRound = playoffs.GetRound(PlayoffSystem::kRoundCount - 1);
    if (finalRound != nullptr && !finalRound->GetMatchups().empty()) {
        const PlayoffMatchupPtr& final = finalRound->GetMatchups().front();
        // Until the final is decided the champion and runner-up keep their -1, and HasChampion
        // stays false.
        if (final && final->GetMatchupStatus()) {
            const auto [homeWins, awayWins] = final->GetSeriesScore();
            // The score comes as home and away, so it is turned round when the away team won: 2 to
            // 4 is stored as 4 champion wins and 2 runner-up wins.
            const bool homeWon = final->GetSeriesWinner() == final->GetHomeTeamID();
            entry->ChampionID = final->GetSeriesWinner();
            entry->RunnerUpID = homeWon ? final->GetAwayTeamID() : final->GetHomeTeamID();
            entry->ChampionWins = homeWon ? homeWins : awayWins;
            entry->RunnerUpWins = homeWon ? awayWins : homeWins;
        }
    }
    entry->UserFinish = static_cast<int>(FinishOf(playoffs, entry->UserTeamID));
    OnHistoryChanged.Raise();
}

// A retirement goes to the latest season's entry and is dropped when there is none. Two events can
// lead here, so the ID test keeps a player from being entered twice in one season.
void LeagueHistory::RecordRetirement(const Player& player) {
    SeasonHistory* entry = CurrentEntry();
    if (entry == nullptr) {
        return;
    }
    for (const HistoryPlayer& retired : entry->Retired) {
        if (retired.PlayerID == player.GetPlayerID()) {
            return;
        }
    }
    entry->Retired.push_back(Remember(player, static_cast<float>(player.GetAge())));
    OnHistoryChanged.Raise();
}

AwardCount LeagueHistory::AwardsOf(const std::string& playerID) const {
    AwardCount awards;
    // An award nobody won holds an empty ID, so an empty ID asked for here would match all of
    // those.
    if (playerID.empty()) {
        return awards;
    }
    for (const SeasonHistory& season : _seasons) {
        awards.mvp += season.MVP.PlayerID == playerID ? 1 : 0;
        awards.topScorer += season.TopScorer.PlayerID == playerID ? 1 : 0;
        awards.topPasser += season.TopPasser.PlayerID == playerID ? 1 : 0;
        awards.topRebounder += season.TopRebounder.PlayerID == playerID ? 1 : 0;
    }
    return awards;
}

std::string LeagueHistory::AwardsText(const AwardCount& awards) {
    std::string text;
    // Awards with a count of 0 are left out, and the comma is put before each part but the first.
    const auto add = [&text](const char* name, int count) {
        if (count > 0) {
            text += (text.empty() ? "" : ", ") + fmt::format("{0} {1}", name, count);
        }
    };
    add("MVP", awards.mvp);
    add("Top scorer", awards.topScorer);
    add("Top passer", awards.topPasser);
    add("Top rebounder", awards.topRebounder);
    return text;
}

std::string LeagueHistory::FinishText(SeasonFinish finish) {
    switch (finish) {
        case SeasonFinish::Champion: return "Champion";
        case SeasonFinish::Final: return "Final";
        case SeasonFinish::SemiFinal: return "Semi-final";
        case SeasonFinish::SecondRound: return "Second round";
        case SeasonFinish::FirstRound: return "First round";
        case SeasonFinish::MissedPlayoffs: break;
    }
    return "Missed the playoffs";
}

}  // namespace cw
