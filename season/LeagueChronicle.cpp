/*
 * Turns the running league into a lasting record of seasons, retired careers and transactions, all
 * held in _data. Awake subscribes to the events that feed it. A season is written in two steps:
 * the end of the regular season creates its entry with places and awards, then the end of the
 * playoffs adds matches, totals and finishes and marks it complete. The second step does nothing
 * without the first. Queries read the same data, and the current season's matches come from the
 * live league until its entry is complete. The save form may hold shorter counter lists, which
 * loading extends again.
 */
#include "season/LeagueChronicle.h"

#include <algorithm>
#include <fmt/format.h>
#include <utility>

#include "core/GameContext.h"
#include "model/Player.h"
#include "model/PlayerSeason.h"
#include "model/StartingLineup.h"
#include "model/Team.h"
#include "season/LeagueSystem.h"
#include "season/Match.h"
#include "season/PlayoffMatchup.h"
#include "season/PlayoffRound.h"
#include "season/PlayoffSystem.h"

namespace cw {

namespace {

// The team is the one the player belongs to now, which can differ from the team of the season or
// match being scored.
HistoryPlayer Remember(const Player& player, float value) {
    return HistoryPlayer{player.GetPlayerID(), player.GetFullName(), player.GetTeamID(), value};
}

// The values follow the field order of ArchivedMatch. The caller supplies the round, because the
// match itself is not asked whether it belongs to the playoffs.
ArchivedMatch Archive(const Match& match, int round) {
    const auto [home, away] = match.GetScore();
    return ArchivedMatch{match.GetMatchID(), match.GetWeek(), match.GetHomeTeamID(),
                         match.GetAwayTeamID(), home, away, round};
}

float PerGame(const PlayerSeason& season, std::initializer_list<Stat> stats) {
    return season.GetAverageOfStat(stats);
}

// Points, assists and rebounds per match: the figure most improved compares.
float AllRound(const PlayerSeason& season) {
    return season.GetAveragePoints() + PerGame(season, {Stat::Assists}) +
           PerGame(season, {Stat::Rebounds});
}

// The first player with the highest score; none when nobody scores above `floor`.
template <class Score>
HistoryPlayer Best(const PlayerList& players, Score score, float floor = 0.0f) {
    const Player* best = nullptr;
    // A score has to beat the floor, not just reach it. With the default of 0, a field of players
    // whose best change is -1.5 gives no winner.
    float bestScore = floor;
    for (const PlayerPtr& player : players) {
        if (!player) {
            continue;
        }
        // No value takes the player out of the running altogether, whereas a score of 0 still
        // takes part and is measured against the floor.
        const std::optional<float> value = score(*player);
        if (value && *value > bestScore) {
            best = player.get();
            bestScore = *value;
        }
    }
    return best != nullptr ? Remember(*best, bestScore) : HistoryPlayer{};
}

}  // namespace

// Match number `index` starts at index times kFields: index 2 covers the numbers 14 to 20 of
// Games. The caller keeps index below MatchCount, as there is no range check here.
ArchivedMatch ChronicleSeason::MatchAt(size_t index) const {
    const int* at = Games.data() + index * ArchivedMatch::kFields;
    return ArchivedMatch{at[0], at[1], at[2], at[3], at[4], at[5], at[6]};
}

// Appends exactly kFields numbers in the order MatchAt reads them. A new or moved field has to
// change both methods and kFields together, and it also changes how lists in existing saves are
// read.
void ChronicleSeason::AddMatch(const ArchivedMatch& match) {
    Games.insert(Games.end(), {match.matchID, match.week, match.homeTeamID, match.awayTeamID,
                               match.homePoints, match.awayPoints, match.round});
}

// Null when the team has no line in this season. The pointer leads into Teams and goes stale once
// that list is replaced, as RecordPlayoffs does.
const TeamSeasonLine* ChronicleSeason::TeamLine(int teamID) const {
    for (const TeamSeasonLine& line : Teams) {
        if (line.TeamID == teamID) {
            return &line;
        }
    }
    return nullptr;
}

// Meant to run once: a second call would subscribe again, and every logged transaction would then
// be stored twice. The handlers capture a bare `this`, so the subscriptions must not outlive the
// chronicle.
void LeagueChronicle::Awake() {
    _subscriptions.push_back(LeagueSystem::OnRegularSeasonFinished.Subscribe(
        [this](const TeamList& standings, SeasonStage) { RecordRegularSeason(standings); }));
    _subscriptions.push_back(PlayoffSystem::OnPlayoffsFinished.Subscribe(
        [this](const TeamList&, SeasonStage) { RecordPlayoffs(); }));
    _subscriptions.push_back(Player::OnContractExpired.Subscribe([this](const PlayerPtr& player) {
        if (player) {
            RecordRetirement(*player);
        }
    }));
    _subscriptions.push_back(
        TransactionLog::OnLogged.Subscribe([this](const Transaction& entry) { Take(entry); }));
}

namespace {

// Visits both places that hold counter lists, team lines and retired careers, and passes each by
// reference so that `change` can resize it. Saving and loading share it, which keeps them covering
// the same lists.
template <class Change>
void ForEachTotals(ChronicleData& data, Change change) {
    for (ChronicleSeason& season : data.Seasons) {
        for (TeamSeasonLine& line : season.Teams) {
            change(line.Totals);
        }
    }
    for (RetiredCareer& career : data.Retired) {
        change(career.Totals);
    }
}

}  // namespace

// Shortens the counter lists in a copy, so the lists in memory keep their full length for the code
// that indexes them by Stat.
ChronicleData LeagueChronicle::DataForSave() const {
    ChronicleData data = _data;
    ForEachTotals(data, [](std::vector<int>& totals) {
        // The size test comes first because it makes begin() + kSavedStatCount a valid position.
        // Only zeros are cut: a list with any later counter above zero is saved whole, and the
        // empty lists of a season still in its playoffs stay empty.
        if (totals.size() == static_cast<size_t>(kStatCount) &&
            std::all_of(totals.begin() + kSavedStatCount, totals.end(),
                        [](int value) { return value == 0; })) {
            totals.resize(kSavedStatCount);
        }
    });
    return data;
}

// Replaces everything held so far. Lists of the short form get their zeros back before the data is
// stored, while lists of any other length, empty ones included, are kept as they are.
void LeagueChronicle::SetLoadData(ChronicleData data) {
    ForEachTotals(data, [](std::vector<int>& totals) {
        if (totals.size() == static_cast<size_t>(kSavedStatCount)) {
            totals.resize(kStatCount, 0);
        }
    });
    _data = std::move(data);
    OnChronicleChanged.Raise();
}

// The pointer leads into _data.Seasons, so it must not be kept across the recording of another
// season or a load, either of which can move the entries.
const ChronicleSeason* LeagueChronicle::FindSeason(int season) const {
    for (const ChronicleSeason& entry : _data.Seasons) {
        if (entry.Season == season) {
            return &entry;
        }
    }
    return nullptr;
}

// Lends the const search to callers that write. Casting const away is allowed because this method
// is not const, so the entry found is not const either.
ChronicleSeason* LeagueChronicle::Entry(int season) {
    return const_cast<ChronicleSeason*>(std::as_const(*this).FindSeason(season));
}

// Collects the matches already played from the live league: first the regular season with round
// -1, then the playoff series round by round. RecordPlayoffs stores this order unchanged.
std::vector<ArchivedMatch> LeagueChronicle::CurrentMatches() const {
    std::vector<ArchivedMatch> matches;
    for (const MatchPtr& match : _context.League().GetMatches()) {
        if (match && match->GetMatchStatus()) {
            matches.push_back(Archive(*match, -1));
        }
    }
    // Until the regular season ends the bracket still holds the last season's games.
    if (_context.Stage() == SeasonStage::RegularSeason) {
        return matches;
    }
    const PlayoffSystem& playoffs = _context.Playoffs();
    // The bracket index becomes the round of the archived match, so the first playoff round is 0
    // and stays distinct from the -1 of the regular season.
    for (int round = 0; round < PlayoffSystem::kRoundCount; ++round) {
        const PlayoffRound* bracketRound = playoffs.GetRound(round);
        if (bracketRound == nullptr) {
            continue;
        }
        for (const PlayoffMatchupPtr& series : bracketRound->GetMatchups()) {
            if (!series || series->IsPlaceholder()) {
                continue;
            }
            for (const MatchPtr& match : series->GetMatches()) {
                if (match && match->GetMatchStatus()) {
                    matches.push_back(Archive(*match, round));
                }
            }
        }
    }
    return matches;
}

std::vector<ArchivedMatch> LeagueChronicle::MatchesOf(int season) const {
    const ChronicleSeason* entry = FindSeason(season);
    // An entry exists from the end of the regular season, but its Games stay empty until the
    // playoffs are recorded. Until then the running season is answered from the live league, and
    // any other season without a complete entry gives an empty list.
    if (entry == nullptr || !entry->Complete) {
        return season == _context.Season() ? CurrentMatches() : std::vector<ArchivedMatch>{};
    }
    std::vector<ArchivedMatch> matches;
    matches.reserve(entry->MatchCount());
    for (size_t i = 0; i < entry->MatchCount(); ++i) {
        matches.push_back(entry->MatchAt(i));
    }
    return matches;
}

// Null when he played no match that season, which is how BuildTeamLines leaves him out. The search
// runs from the newest record back.
const PlayerSeason* LeagueChronicle::SeasonOf(const Player& player, int season) {
    const std::vector<PlayerSeason>& seasons = player.GetSeasonStats();
    // A player's records of one season number: the one of his team (a drafted player's first,
    // empty record shares the number of the season he is drafted into).
    for (auto record = seasons.rbegin(); record != seasons.rend(); ++record) {
        if (record->GetSeason() == season && record->GetMatchCount() > 0) {
            return &*record;
        }
    }
    return nullptr;
}

// The newest record must hold matches and every earlier one must hold none. Match counts of 0, 40
// make a rookie; 12, 40 do not. A player with a single record qualifies as soon as he has played.
bool LeagueChronicle::IsRookie(const Player& player) {
    const std::vector<PlayerSeason>& seasons = player.GetSeasonStats();
    if (seasons.empty() || seasons.back().GetMatchCount() == 0) {
        return false;
    }
    return std::all_of(seasons.begin(), seasons.end() - 1,
                       [](const PlayerSeason& season) { return season.GetMatchCount() == 0; });
}

// Compares the newest season with the nearest earlier one that has matches. With minMatches 20 and
// match counts 60, 10, 0, 50 from oldest to newest, the 0 is skipped and the 10 ends the search
// without a value; the 60 is not used instead.
std::optional<float> LeagueChronicle::Improvement(const Player& player, int minMatches) {
    const std::vector<PlayerSeason>& seasons = player.GetSeasonStats();
    // The max keeps at least one match necessary even when minMatches is 0, so a season without
    // matches is not compared.
    if (seasons.size() < 2 || seasons.back().GetMatchCount() < std::max(1, minMatches)) {
        return std::nullopt;
    }
    for (auto earlier = seasons.rbegin() + 1; earlier != seasons.rend(); ++earlier) {
        if (earlier->GetMatchCount() == 0) {
            continue;
        }
        if (earlier->GetMatchCount() < minMatches) {
            return std::nullopt;
        }
        // A rise from 24 to 30 in points, assists and rebounds per match together gives 6; a
        // decline gives a negative number, which Best then passes over.
        return AllRound(seasons.back()) - AllRound(*earlier);
    }
    return std::nullopt;
}

// The rules:
// - Rookie of the year: the highest MVP score among the players whose earlier season records
//   hold no match.
// - Best defender: the most steals and blocks together over the season.
// - Most improved: the largest rise in points, assists and rebounds per match over his last
//   season with matches, both seasons with at least kImprovedMatchShare of the most matches
//   anyone played this season.
// - First and second teams: for each position, the highest and the second-highest MVP score.
SeasonAwards LeagueChronicle::ChooseAwards(const PlayerList& players) {
    SeasonAwards awards;
    // The most matches anyone has in his latest season sets the bar for most improved, so the bar
    // moves with how many matches were really played.
    int mostMatches = 0;
    for (const PlayerPtr& player : players) {
        if (const PlayerSeason* season = player ? player->GetLatestSeason() : nullptr) {
            mostMatches = std::max(mostMatches, season->GetMatchCount());
        }
    }
    const auto mvpScore = [](const Player& player) -> std::optional<float> {
        return LeagueSystem::GetMVPScore(player);
    };
    awards.RookieOfTheYear = Best(players, [](const Player& player) -> std::optional<float> {
        if (!IsRookie(player)) {
            return std::nullopt;
        }
        return LeagueSystem::GetMVPScore(player);
    });
    if (awards.RookieOfTheYear.IsSet()) {
        // Shown as his points per match; the MVP score is a ranking only.
        for (const PlayerPtr& player : players) {
            if (player && player->GetPlayerID() == awards.RookieOfTheYear.PlayerID) {
                awards.RookieOfTheYear.Value = player->GetLatestSeason()->GetAveragePoints();
            }
        }
    }
    awards.BestDefender = Best(players, [](const Player& player) -> std::optional<float> {
        const PlayerSeason* season = player.GetLatestSeason();
        if (season == nullptr) {
            return std::nullopt;
        }
        return static_cast<float>(season->GetSeasonTotal(Stat::Steals) +
                                  season->GetSeasonTotal(Stat::Blocks));
    });
    // The cast drops the fraction: a share that works out at 30.8 matches asks for 30.
    const int minMatches = static_cast<int>(static_cast<float>(mostMatches) * kImprovedMatchShare);
    awards.MostImproved = Best(players, [minMatches](const Player& player) {
        return Improvement(player, minMatches);
    });
    for (const std::string_view position : kLineupPositions) {
        const Player* first = nullptr;
        const Player* second = nullptr;
        float firstScore = 0.0f;
        float secondScore = 0.0f;
        for (const PlayerPtr& player : players) {
            if (!player || player->GetPosition() != position) {
                continue;
            }
            // Reading the value without a test is fine here because mvpScore returns one for every
            // player.
            const float score = *mvpScore(*player);
            // Finds the best two in one pass. Scores of 10, 14 and 12 go like this: 10 leads, 14
            // takes over and pushes 10 to second, then 12 replaces 10. A score equal to the
            // leader's does not displace him but can take second place.
            if (score > firstScore) {
                second = first;
                secondScore = firstScore;
                first = player.get();
                firstScore = score;
            } else if (score > secondScore) {
                second = player.get();
                secondScore = score;
            }
        }
        // As with the rookie award, the value kept is points per match; the MVP score only decides
        // the order.
        const auto shown = [](const Player* player) {
            return player != nullptr ? Remember(*player, player->GetLatestSeason()->GetAveragePoints())
                                     : HistoryPlayer{};
        };
        // A position nobody fills still gets an empty entry, so that index i in both teams keeps
        // matching position i of kLineupPositions.
        awards.FirstTeam.push_back(shown(first));
        awards.SecondTeam.push_back(shown(second));
    }
    return awards;
}

// Returns one line per ID in the order of `teamIDs`, including teams without a match or player.
// RecordPlayoffs relies on that order to copy places over by index. Place and Finish are left at
// their defaults.
std::vector<TeamSeasonLine> LeagueChronicle::BuildTeamLines(int season, const PlayerList& players,
                                                            const std::vector<ArchivedMatch>& matches,
                                                            const std::vector<int>& teamIDs) {
    std::vector<TeamSeasonLine> lines;
    for (const int teamID : teamIDs) {
        TeamSeasonLine line;
        line.TeamID = teamID;
        // Gives every line its full set of counters at once, since the sums below index straight
        // into the list.
        line.Totals.assign(kStatCount, 0);
        lines.push_back(std::move(line));
    }
    const auto lineOf = [&lines](int teamID) -> TeamSeasonLine* {
        for (TeamSeasonLine& line : lines) {
            if (line.TeamID == teamID) {
                return &line;
            }
        }
        return nullptr;
    };
    for (const ArchivedMatch& match : matches) {
        // Each match is entered once per side. A 101 to 95 home win adds 101 scored and 95 let in
        // with a win for the home team, and the reverse with a loss for the visitors.
        for (const bool home : {true, false}) {
            TeamSeasonLine* line = lineOf(home ? match.homeTeamID : match.awayTeamID);
            if (line == nullptr) {
                continue;
            }
            const int scored = home ? match.homePoints : match.awayPoints;
            const int against = home ? match.awayPoints : match.homePoints;
            ++line->Games;
            line->PointsFor += scored;
            line->PointsAgainst += against;
            // Playoff matches count towards Games and the points but not towards Wins and Losses,
            // so Games can be larger than the two together.
            if (match.round < 0) {
                // The same rule as a team's season record: a level score counts as a win.
                (scored < against ? line->Losses : line->Wins) += 1;
            }
        }
    }
    for (const PlayerPtr& player : players) {
        const PlayerSeason* record = player ? SeasonOf(*player, season) : nullptr;
        // The counters go to the team named in the season record, not to the player's present
        // team. A record of a team outside `lines` is passed over.
        TeamSeasonLine* line = record != nullptr ? lineOf(record->GetTeamID()) : nullptr;
        if (line == nullptr) {
            continue;
        }
        for (int stat = 0; stat < kStatCount; ++stat) {
            line->Totals[static_cast<size_t>(stat)] += record->GetSeasonTotal(static_cast<Stat>(stat));
        }
        const float score = LeagueSystem::GetMVPScore(*player);
        // GetMVPScore is given only the player and no season, so he competes for Best only if this
        // record is his latest. The IsSet test lets the first such player in whatever his score,
        // even 0.
        if (record == player->GetLatestSeason() && (!line->Best.IsSet() || score > line->Best.Value)) {
            line->Best = Remember(*player, score);
        }
        for (const PlayerMatchStats& game : record->GetMatchStats()) {
            const auto points = static_cast<float>(game.GetPoints());
            if (!line->BestGame.IsSet() || points > line->BestGame.Value) {
                line->BestGame = Remember(*player, points);
                // Remember filled in the player's present team; the line belongs to the team of
                // the record.
                line->BestGame.TeamID = line->TeamID;
            }
        }
    }
    return lines;
}

// Opens the season's entry with place, first finish and awards. Matches, points and counters stay
// at their defaults, and Complete stays false, until RecordPlayoffs fills them in.
void LeagueChronicle::RecordRegularSeason(const TeamList& standings) {
    const int season = _context.Season();
    ChronicleSeason entry;
    entry.Season = season;
    for (size_t i = 0; i < standings.size(); ++i) {
        if (!standings[i]) {
            continue;
        }
        TeamSeasonLine line;
        line.TeamID = standings[i]->GetTeamID();
        // The place comes from the position in the standings, so a null team is left out but still
        // uses up its place.
        line.Place = static_cast<int>(i) + 1;
        // Every team inside the playoff places starts with a first-round finish, which
        // RecordPlayoffs can only raise.
        line.Finish = static_cast<int>(i) < PlayoffSystem::kPlayoffTeamCount
                          ? static_cast<int>(SeasonFinish::FirstRound)
                          : static_cast<int>(SeasonFinish::MissedPlayoffs);
        entry.Teams.push_back(std::move(line));
    }
    entry.Awards = ChooseAwards(_context.League().GetAllPlayers());
    // A season is entered once; a reloaded game that ends the same season again replaces it.
    if (ChronicleSeason* last = Entry(season)) {
        *last = std::move(entry);
    } else {
        _data.Seasons.push_back(std::move(entry));
    }
    OnChronicleChanged.Raise();
}

void LeagueChronicle::RecordPlayoffs() {
    ChronicleSeason* entry = Entry(_context.Season());
    // Without an entry from the regular season there are no teams or places to build on, so
    // nothing is recorded.
    if (entry == nullptr) {
        return;
    }
    // Emptied first so that recording the same season again does not store its matches twice.
    entry->Games.clear();
    // Has to be taken now: the league drops its match list when the next season starts, and from
    // then on only this copy remains.
    const std::vector<ArchivedMatch> matches = CurrentMatches();
    for (const ArchivedMatch& match : matches) {
        entry->AddMatch(match);
    }
    std::vector<int> teamIDs;
    for (const TeamSeasonLine& line : entry->Teams) {
        teamIDs.push_back(line.TeamID);
    }
    std::vector<TeamSeasonLine> lines =
        BuildTeamLines(entry->Season, _context.League().GetAllPlayers(), matches, teamIDs);
    // The lines are built from nothing, so place and finish are carried over from the first step.
    // Index i is the same team in both lists because teamIDs was read from entry->Teams.
    for (size_t i = 0; i < lines.size(); ++i) {
        lines[i].Place = entry->Teams[i].Place;
        lines[i].Finish = entry->Teams[i].Finish;
    }
    // How far each team went: the last round it played a series in, or the title.
    for (const ArchivedMatch& match : matches) {
        if (match.round < 0) {
            continue;
        }
        for (TeamSeasonLine& line : lines) {
            if (line.TeamID == match.homeTeamID || line.TeamID == match.awayTeamID) {
                // Compares a round number with a SeasonFinish value, so the two have to number the
                // rounds alike. A team with matches in rounds 0, 1 and 2 ends on 2, whatever order
                // they are visited in.
                line.Finish = std::max(line.Finish, match.round);
            }
        }
    }
    const PlayoffRound* finalRound = _context.Playoffs().GetRound(PlayoffSystem::kRoundCount - 1);
    if (finalRound != nullptr && !finalRound->GetMatchups().empty()) {
        const PlayoffMatchupPtr& final = finalRound->GetMatchups().front();
        // The title is given only once the final series is decided; without that, both finalists
        // keep the finish of the last round they played in.
        if (final && final->GetMatchupStatus()) {
            for (TeamSeasonLine& line : lines) {
                if (line.TeamID == final->GetSeriesWinner()) {
                    line.Finish = static_cast<int>(SeasonFinish::Champion);
                }
            }
        }
    }
    entry->Teams = std::move(lines);
    // From here on MatchesOf answers from the stored matches instead of the live league.
    entry->Complete = true;
    OnChronicleChanged.Raise();
}

// Adds up the seasons in which he played. Match counts of 0, 30, 0, 41 in seasons 1 to 4 give
// first season 2, last season 4, two seasons and 71 games. A player without a match keeps zeros
// throughout.
RetiredCareer LeagueChronicle::CareerOf(const Player& player) {
    RetiredCareer career;
    career.PlayerID = player.GetPlayerID();
    career.Name = player.GetFullName();
    career.Position = player.GetPosition();
    career.LastTeamID = player.GetTeamID();
    career.Age = player.GetAge();
    career.Totals.assign(kStatCount, 0);
    career.PeakRating = player.GetRating();
    bool first = true;
    for (const PlayerSeason& season : player.GetSeasonStats()) {
        // Stands ahead of the match test on purpose: a season without matches can still hold the
        // highest rating. The peak starts from his present rating, so it is set even when no
        // record has an end rating.
        if (season.GetEndRating()) {
            career.PeakRating = std::max(career.PeakRating, *season.GetEndRating());
        }
        if (season.GetMatchCount() == 0) {
            continue;
        }
        if (first) {
            career.FirstSeason = season.GetSeason();
            first = false;
        }
        career.LastSeason = season.GetSeason();
        ++career.Seasons;
        career.Games += season.GetMatchCount();
        for (int stat = 0; stat < kStatCount; ++stat) {
            career.Totals[static_cast<size_t>(stat)] += season.GetSeasonTotal(static_cast<Stat>(stat));
        }
    }
    return career;
}

// A player already among the retired is left alone entirely, so a repeated event adds neither a
// second career nor a second transaction.
void LeagueChronicle::RecordRetirement(const Player& player) {
    for (const RetiredCareer& career : _data.Retired) {
        if (career.PlayerID == player.GetPlayerID()) {
            return;
        }
    }
    RetiredCareer career = CareerOf(player);
    // A career without a match is not kept, but his departure is still logged below.
    if (career.Games > 0) {
        _data.Retired.push_back(career);
    }
    // A player whose contract runs out leaves the league for good. From the age at which no team
    // offers another contract that is his retirement; before it, his team let him go.
    const bool retires = player.GetAge() >= Player::kRetirementAge;
    LogTransaction(retires ? TransactionKind::Retirement : TransactionKind::Release, _context.Season(),
                   _context.Week(), &player, player.GetTeamID(), -1,
                   retires ? fmt::format("age {0}", player.GetAge())
                           : fmt::format("contract ran out, age {0}", player.GetAge()));
}

// Each field set to kNow is filled in by itself from the current season, stage or week; fields the
// sender gave are kept. This has to happen on arrival, because the league moves on and the marker
// would later mean another time.
void LeagueChronicle::Take(Transaction entry) {
    if (entry.Season == Transaction::kNow) {
        entry.Season = _context.Season();
    }
    if (entry.Stage == Transaction::kNow) {
        entry.Stage = static_cast<int>(_context.Stage());
    }
    if (entry.Week == Transaction::kNow) {
        entry.Week = _context.Week();
    }
    _data.Log.push_back(std::move(entry));
    OnChronicleChanged.Raise();
}

CareerHonours LeagueChronicle::HonoursOf(const std::string& playerID) const {
    CareerHonours honours;
    // Award slots without a winner are stored as default entries, and an empty ID would be
    // compared with those as if it were a player's.
    if (playerID.empty()) {
        return honours;
    }
    // The MVP and the three leaders are counted by the league history; the awards counted in the
    // loop below exist only in the chronicle.
    const AwardCount history = _context.History().AwardsOf(playerID);
    honours.mvp = history.mvp;
    honours.topScorer = history.topScorer;
    honours.topPasser = history.topPasser;
    honours.topRebounder = history.topRebounder;
    const auto is = [&playerID](const HistoryPlayer& winner) { return winner.PlayerID == playerID ? 1 : 0; };
    for (const ChronicleSeason& season : _data.Seasons) {
        honours.rookieOfTheYear += is(season.Awards.RookieOfTheYear);
        honours.bestDefender += is(season.Awards.BestDefender);
        honours.mostImproved += is(season.Awards.MostImproved);
        for (const HistoryPlayer& member : season.Awards.FirstTeam) {
            honours.firstTeam += is(member);
        }
        for (const HistoryPlayer& member : season.Awards.SecondTeam) {
            honours.secondTeam += is(member);
        }
    }
    return honours;
}

// Counts everyone's honours in one pass over both histories, which spares a full search per player
// as in HonoursOf. Only winners get an entry, so a missing ID means no honours.
std::unordered_map<std::string, CareerHonours> LeagueChronicle::AllHonours() const {
    std::unordered_map<std::string, CareerHonours> all;
    // The pointer to member says which counter to raise. Indexing the map creates a player's entry
    // on his first award, and the IsSet test keeps unfilled award slots from creating one.
    const auto count = [&all](const HistoryPlayer& winner, int CareerHonours::*award) {
        if (winner.IsSet()) {
            ++(all[winner.PlayerID].*award);
        }
    };
    for (const SeasonHistory& season : _context.History().GetSeasons()) {
        count(season.MVP, &CareerHonours::mvp);
        count(season.TopScorer, &CareerHonours::topScorer);
        count(season.TopPasser, &CareerHonours::topPasser);
        count(season.TopRebounder, &CareerHonours::topRebounder);
    }
    for (const ChronicleSeason& season : _data.Seasons) {
        count(season.Awards.RookieOfTheYear, &CareerHonours::rookieOfTheYear);
        count(season.Awards.BestDefender, &CareerHonours::bestDefender);
        count(season.Awards.MostImproved, &CareerHonours::mostImproved);
        for (const HistoryPlayer& member : season.Awards.FirstTeam) {
            count(member, &CareerHonours::firstTeam);
        }
        for (const HistoryPlayer& member : season.Awards.SecondTeam) {
            count(member, &CareerHonours::secondTeam);
        }
    }
    return all;
}

// One of three is enough: an MVP title, enough first-team places or enough career points.
bool LeagueChronicle::QualifiesForHallOfFame(const RetiredCareer& career,
                                             const CareerHonours& honours) {
    // The sums below index by Stat, so a list that is not of full length is turned down, even for
    // a player with an MVP title. SetLoadData has already extended the short saved form.
    if (career.Totals.size() != static_cast<size_t>(kStatCount)) {
        return false;
    }
    // A free throw is worth one point, so the number made can be added directly to the other two
    // counters, which already hold points: 1000 made with 6000 and 3000 points give 10000.
    const int points = career.Totals[StatIndex(Stat::FreeThrowsMade)] +
                       career.Totals[StatIndex(Stat::TwoPointersPoints)] +
                       career.Totals[StatIndex(Stat::ThreePointersPoints)];
    return honours.mvp > 0 || honours.firstTeam >= kHallOfFameFirstTeams ||
           points >= kHallOfFamePoints;
}

}  // namespace cw
