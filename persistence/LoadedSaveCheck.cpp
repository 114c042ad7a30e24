/*
 * Tests save data that has already been read for values that do not fit together, and empties
 * lineup slots whose player is not on that team's roster. The check runs in a fixed order: the
 * teams come first, because the team IDs gathered there are what offers, matches and playoff
 * series are compared with. It leaves the data unchanged and yields the first problem as text, or
 * an empty string. The lineup pass does change the data, logging and counting each slot it
 * empties. It dereferences teams and players without testing them, so the check has to come first
 * and find nothing.
 */
#include "persistence/LoadedSaveCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/Log.h"
#include "model/Player.h"
#include "model/RuleSet.h"
#include "model/StartingLineup.h"
#include "model/Team.h"
#include "offseason/DraftPick.h"
#include "offseason/TradeOffer.h"
#include "persistence/JsonSaveReader.h"
#include "persistence/LocalSaveData.h"
#include "season/Match.h"
#include "season/PlayoffMatchup.h"
#include "season/PlayoffSystem.h"

namespace cw {

namespace {

// Collects the first problem found, with its path; later checks are skipped once there is one.
class Checker {
public:
    // Data and file name are held by reference and must outlive the checker. `lines` may be null,
    // in which case messages carry no line number.
    Checker(const LocalSaveData& data, const std::string& fileName, const SaveTextLines* lines)
        : _data(data), _fileName(fileName), _lines(lines) {}

    // CheckTeams has to stay first: it fills _teamIDs, and with that set empty RequireTeam would
    // reject each ID it is given. The other checks may run after a failure, since Problem keeps
    // the first text and ignores later ones.
    std::string Run() {
        CheckTeams();
        CheckUserTeam();
        CheckCalendar();
        CheckMatches();
        CheckBracket();
        CheckStaff();
        CheckRules();
        return _problem;
    }

private:
    bool Ok() const { return _problem.empty(); }

    // `where` is the record or top-level field at fault, whose line the read noted.
    void Problem(const void* where, const std::string& path, const std::string& what) {
        // The first problem wins, so a caller may report without testing Ok() and cannot overwrite
        // an earlier, more basic cause.
        if (!Ok()) {
            return;
        }
        const size_t line = _lines != nullptr ? _lines->Find(where) : 0;
        const std::string place =
            line > 0 ? fmt::format("{0}, line {1}", _fileName, line) : _fileName;
        _problem = fmt::format("{0}: {1}: {2}", place, path, what);
    }

    // Only the saved names are known; the command line's lower-case spellings are not a save's.
    void CheckRules() {
        // An absent rule set is accepted, as the field is optional.
        if (!Ok() || !_data.Rules) {
            return;
        }
        const std::optional<RuleSetKind> kind = RuleSetFromName(*_data.Rules);
        // Turning the kind back into its name catches spellings that the lookup accepts but that
        // differ from the stored name: if "classic" is found, it comes back as "Classic" and is
        // refused.
        if (!kind || RuleSetName(*kind) != *_data.Rules) {
            Problem(&_data.Rules, "Rules",
                    fmt::format("\"{0}\" is no rule set of the game (\"Classic\" or \"Realistic\")",
                                *_data.Rules));
        }
    }

    bool KnownTeam(int teamID) const { return _teamIDs.count(teamID) != 0; }

    void RequireTeam(int teamID, const void* where, const std::string& path) {
        if (!KnownTeam(teamID)) {
            Problem(where, path, fmt::format("no team of the league has the ID {0}", teamID));
        }
    }

    void CheckTeams() {
        // A league too small for the bracket plays its season and then never ends it.
        if (_data.Teams.size() < static_cast<size_t>(PlayoffSystem::kPlayoffTeamCount)) {
            Problem(&_data.Teams, "Teams",
                    fmt::format("the league holds {0} teams, fewer than the {1} the playoffs need",
                                _data.Teams.size(), PlayoffSystem::kPlayoffTeamCount));
            return;
        }
        for (size_t i = 0; i < _data.Teams.size() && Ok(); ++i) {
            const std::string path = fmt::format("Teams[{0}]", i);
            const TeamPtr& team = _data.Teams[i];
            if (!team) {
                Problem(&_data.Teams, path, "the team is missing");
                // The problem just recorded makes Ok() false, so `continue` ends the loop here and
                // in the similar loops below.
                continue;
            }
            // insert reports false in `second` when the ID is already in the set, so one call both
            // gathers the ID and detects a duplicate.
            if (!_teamIDs.insert(team->GetTeamID()).second) {
                Problem(team.get(), path + "._teamID",
                        fmt::format("two teams have the ID {0}", team->GetTeamID()));
            }
        }
        // A second pass is needed because a trade offer may name a team that stands later in the
        // list, so all IDs must be known before rosters and picks are looked at. It is entered
        // only if the first pass found nothing, which also means no team pointer is null here.
        for (size_t i = 0; i < _data.Teams.size() && Ok(); ++i) {
            CheckRoster(*_data.Teams[i], fmt::format("Teams[{0}]", i));
            CheckDraftPicks(*_data.Teams[i], fmt::format("Teams[{0}]", i));
        }
    }

    void CheckRoster(const Team& team, const std::string& teamPath) {
        const PlayerList& players = team.GetPlayersFromTeam();
        for (size_t i = 0; i < players.size() && Ok(); ++i) {
            const std::string path = fmt::format("{0}._players[{1}]", teamPath, i);
            if (!players[i]) {
                // A missing player has no record of its own to point at, so the line reported is
                // that of the team holding the list.
                Problem(&team, path, "the player is missing");
                continue;
            }
            // The set spans all teams, so an ID is refused both when it is repeated within one
            // roster and when it appears on the rosters of two teams.
            if (!_playerIDs.insert(players[i]->GetPlayerID()).second) {
                Problem(
                    players[i].get(), path + "._playerID",
                    fmt::format("the player {0} is on a roster twice", players[i]->GetPlayerID()));
                continue;
            }
            CheckOffers(players[i]->GetTradeOffers(), players[i].get(), path + "._tradeOffers");
        }
    }

    void CheckDraftPicks(const Team& team, const std::string& teamPath) {
        const std::vector<DraftPickPtr>& picks = team.GetDraftPicks();
        for (size_t i = 0; i < picks.size() && Ok(); ++i) {
            const std::string path = fmt::format("{0}._draftPicks[{1}]", teamPath, i);
            if (!picks[i]) {
                Problem(&team, path, "the draft pick is missing");
                continue;
            }
            CheckOffers(picks[i]->GetTradeOffers(), picks[i].get(), path + "._tradeOffers");
        }
    }

    void CheckOffers(const std::vector<TradeOfferPtr>* offers, const void* holder,
                     const std::string& path) {
        // A null list means there are no offers to look at and is not a problem.
        if (offers == nullptr) {
            return;
        }
        for (size_t i = 0; i < offers->size() && Ok(); ++i) {
            const std::string offerPath = fmt::format("{0}[{1}]", path, i);
            if (!(*offers)[i]) {
                Problem(holder, offerPath, "the trade offer is missing");
                continue;
            }
            RequireTeam((*offers)[i]->GetOfferingTeamID(), (*offers)[i].get(),
                        offerPath + "._teamID");
        }
    }

    void CheckUserTeam() {
        if (Ok()) {
            RequireTeam(_data.TeamID, &_data.TeamID, "TeamID");
        }
    }

    // Zero is valid for all three values. There is no Ok() test because Problem drops anything
    // after the first finding.
    void CheckCalendar() {
        if (_data.CurrentWeek < 0) {
            Problem(&_data.CurrentWeek, "CurrentWeek", "a week cannot be negative");
        }
        if (_data.CurrentSeason < 0) {
            Problem(&_data.CurrentSeason, "CurrentSeason", "a season cannot be negative");
        }
        if (_data.NextMatchIndex < 0) {
            Problem(&_data.NextMatchIndex, "NextMatchIndex", "an index cannot be negative");
        }
    }

    void CheckMatch(const MatchPtr& match, const void* holder, const std::string& path) {
        if (!match) {
            Problem(holder, path, "the match is missing");
            return;
        }
        RequireTeam(match->GetHomeTeamID(), match.get(), path + "._homeTeamID");
        RequireTeam(match->GetAwayTeamID(), match.get(), path + "._awayTeamID");
        // The simulator keeps each side's players apart; one team on both sides would have its
        // players credited twice over, into records the other side has moved.
        if (Ok() && match->GetHomeTeamID() == match->GetAwayTeamID()) {
            Problem(match.get(), path + "._awayTeamID",
                    fmt::format("team {0} cannot play itself", match->GetAwayTeamID()));
        }
    }

    void CheckMatches() {
        for (size_t i = 0; i < _data.Matches.size() && Ok(); ++i) {
            CheckMatch(_data.Matches[i], &_data.Matches, fmt::format("Matches[{0}]", i));
        }
    }

    void CheckBracket() {
        if (!Ok()) {
            return;
        }
        // The range is settled first because CheckStageAgainstBracket uses the round as an index
        // into kSlotsPerRound; valid rounds run from 0 to kRoundCount - 1.
        if (_data.PlayoffRound < 0 || _data.PlayoffRound >= PlayoffSystem::kRoundCount) {
            Problem(&_data.PlayoffRound, "PlayoffRound",
                    fmt::format("the playoffs have no round {0}", _data.PlayoffRound));
            return;
        }
        // The bracket is one flat list with the rounds laid end to end. Rounds of 4, 2 and 1
        // slots, for example, would need exactly 7 entries, and the exact size keeps the per-round
        // indexing below within the list.
        const int slots = std::accumulate(PlayoffSystem::kSlotsPerRound.begin(),
                                          PlayoffSystem::kSlotsPerRound.end(), 0);
        if (_data.PlayoffMatchups.size() != static_cast<size_t>(slots)) {
            Problem(&_data.PlayoffMatchups, "PlayoffMatchups",
                    fmt::format("the bracket has {0} series slots, the save holds {1}", slots,
                                _data.PlayoffMatchups.size()));
            return;
        }
        for (size_t i = 0; i < _data.PlayoffMatchups.size() && Ok(); ++i) {
            CheckSeries(_data.PlayoffMatchups[i], fmt::format("PlayoffMatchups[{0}]", i));
        }
        // Must follow the loop above, which has refused null series; the stage check dereferences
        // them.
        CheckStageAgainstBracket();
    }

    // A round moves on the moment its last series is decided, and the last round ends the
    // playoffs; a save in the playoffs whose round in play is all decided could never go on.
    void CheckStageAgainstBracket() {
        if (!Ok() || _data.SeasonStage != SeasonStage::Playoffs) {
            return;
        }
        const auto round = static_cast<size_t>(_data.PlayoffRound);
        // The slots of all earlier rounds add up to the index where this round begins. With 4, 2
        // and 1 slots, round 1 starts at 4 and covers indices 4 and 5; for round 0 the range is
        // empty and the sum is 0.
        const auto first = static_cast<size_t>(std::accumulate(
            PlayoffSystem::kSlotsPerRound.begin(),
            PlayoffSystem::kSlotsPerRound.begin() + static_cast<std::ptrdiff_t>(round), 0));
        const auto slots = static_cast<size_t>(PlayoffSystem::kSlotsPerRound[round]);
        bool open = false;
        for (size_t i = first; i < first + slots && Ok(); ++i) {
            const PlayoffMatchup& series = *_data.PlayoffMatchups[i];
            if (!series.GetMatchupStatus()) {
                // One undecided series is enough to keep the round alive, but the loop goes on so
                // that each undecided series in it is tested as well.
                open = true;
                CheckOpenSeries(series, fmt::format("PlayoffMatchups[{0}]", i));
            }
        }
        if (open || !Ok()) {
            return;
        }
        Problem(&_data.SeasonStage, "SeasonStage",
                round + 1 == PlayoffSystem::kRoundCount
                    ? std::string("the stage is the playoffs, but the final is decided")
                    : fmt::format("the stage is the playoffs, but every series of round {0} is "
                                  "decided",
                                  round));
    }

    // An open series of the round in play must be able to go on: a side that already has the
    // wins, or no game left to play, would leave the playoffs waiting for ever.
    void CheckOpenSeries(const PlayoffMatchup& series, const std::string& path) {
        // A placeholder is not judged by score or games, yet the caller has already counted it as
        // open.
        if (series.IsPlaceholder()) {
            return;
        }
        const auto [home, away] = series.GetSeriesScore();
        const int needed = PlayoffMatchup::WinsNeeded();
        // If 4 wins are needed, an undecided 4 - 2 is refused here, while 3 - 3 passes on to the
        // search for an unplayed game.
        if (home >= needed || away >= needed) {
            Problem(&series, path + "._matchupCompleted",
                    fmt::format("the series stands {0} - {1} with {2} wins needed, but is not "
                                "decided",
                                home, away, needed));
            return;
        }
        const MatchList& games = series.GetMatches();
        // any_of gives false for an empty list, so a series without games is reported too.
        const bool gameLeft = std::any_of(games.begin(), games.end(), [](const MatchPtr& game) {
            return game != nullptr && !game->GetMatchStatus();
        });
        if (!gameLeft) {
            Problem(&series, path + "._matches",
                    fmt::format("the series stands {0} - {1} and is not decided, but has no game "
                                "left to play",
                                home, away));
        }
    }

    void CheckSeries(const PlayoffMatchupPtr& series, const std::string& path) {
        if (!series) {
            Problem(&_data.PlayoffMatchups, path, "the series is missing");
            return;
        }
        const int home = series->GetHomeTeamID();
        const int away = series->GetAwayTeamID();
        // An empty slot of a round the bracket has not reached names no team on either side.
        if (home == -1 && away == -1 && series->GetMatches().empty()) {
            return;
        }
        RequireTeam(home, series.get(), path + "._homeTeamID");
        RequireTeam(away, series.get(), path + "._awayTeamID");
        if (Ok() && home == away) {
            Problem(series.get(), path + "._awayTeamID",
                    fmt::format("team {0} cannot meet itself in a series", away));
        }
        const int winner = series->GetSeriesWinner();
        // A winner of -1 means none is recorded and is accepted; any other value must be one of
        // the two sides.
        if (winner != -1 && winner != home && winner != away) {
            Problem(series.get(), path + "._seriesWinner",
                    fmt::format("team {0} is neither side of the series", winner));
        }
        const MatchList& games = series->GetMatches();
        for (size_t i = 0; i < games.size() && Ok(); ++i) {
            CheckMatch(games[i], series.get(), fmt::format("{0}._matches[{1}]", path, i));
        }
    }

    void CheckStaffMember(const StaffMember& member, const char* post) {
        // A post that is not set is allowed to stay vacant.
        if (!Ok() || !member.IsSet()) {
            return;
        }
        if (const auto problem = member.FindProblem()) {
            // The line reported is that of the Staff field as a whole; the path tells which post
            // is at fault.
            Problem(&_data.Staff, std::string("Staff.") + post, *problem);
        }
    }

    void CheckStaff() {
        if (!_data.Staff) {
            return;
        }
        CheckStaffMember(_data.Staff->Coach, "Coach");
        CheckStaffMember(_data.Staff->Scout, "Scout");
        CheckStaffMember(_data.Staff->Mascot, "Mascot");
        CheckStaffMember(_data.Staff->Negotiator, "Negotiator");
    }

    const LocalSaveData& _data;
    const std::string& _fileName;
    const SaveTextLines* _lines;
    std::string _problem;
    std::unordered_set<int> _teamIDs;
    std::unordered_set<std::string> _playerIDs;
};

// Empties the slots of one lineup whose IDs are not on the roster, by visiting its fields.
class LineupSlotCleaner {
public:
    LineupSlotCleaner(const Team& team, const std::unordered_set<std::string>& roster)
        : _team(team), _roster(roster) {}

    void operator()(const char* slot, std::string& playerID) {
        // An empty slot is already valid, so it is neither logged nor counted.
        if (playerID.empty() || _roster.count(playerID) != 0) {
            return;
        }
        engine::Log::Warning(fmt::format(
            "The saved lineup of {0} names {1} in {2}, who is not on the roster; the slot is "
            "empty now",
            _team.GetTeamName(), playerID, slot));
        // Clearing comes after the warning, which still needs the old ID for its text.
        playerID.clear();
        ++_cleared;
    }

    int Cleared() const { return _cleared; }

private:
    const Team& _team;
    const std::unordered_set<std::string>& _roster;
    int _cleared = 0;
};

// Hands the team's lineup record to a visitor, through the same field list the save uses.
template <class LineupVisitor>
struct LineupField {
    // A reference, so that the count kept in the caller's visitor is the one that grows.
    LineupVisitor& visitor;

    template <class T>
    void operator()(const char*, T& field) {
        // Fields of other types are discarded at compile time, so the visitor only needs to accept
        // the types found inside StartingLineup.
        if constexpr (std::is_same_v<T, StartingLineup>) {
            field.Fields(visitor);
        }
    }
};

}  // namespace

// Returns an empty string when nothing is wrong. The temporary Checker lives until its result has
// been returned, so its references to the arguments stay valid.
std::string LoadedSaveCheck::FindProblem(const LocalSaveData& data, const std::string& fileName,
                                         const SaveTextLines* lines) {
    return Checker(data, fileName, lines).Run();
}

// Returns the number of slots emptied over all teams. Run it only on data for which FindProblem
// returned an empty string, since null teams or players would be dereferenced.
int LoadedSaveCheck::ClearLineupSlotsOffRoster(LocalSaveData& data) {
    int cleared = 0;
    for (const TeamPtr& team : data.Teams) {
        // The set is built afresh for each team, so a lineup naming a player who is on another
        // team's roster loses that slot as well.
        std::unordered_set<std::string> roster;
        for (const PlayerPtr& player : team->GetPlayersFromTeam()) {
            roster.insert(player->GetPlayerID());
        }
        LineupSlotCleaner cleaner(*team, roster);
        LineupField<LineupSlotCleaner> lineup{cleaner};
        team->Fields(lineup);
        cleared += cleaner.Cleared();
    }
    return cleared;
}

}  // namespace cw
