/*
 * Holds the league's teams, its matches and the players waiting for a team, and moves a season
 * forward week by week. A league file is parsed into teams, a schedule is generated or taken as
 * given, and each advance of the game goes to the code for its stage. Regular-season weeks run as
 * coroutines that book matches and then re-sort the standings; the first week without matches
 * closes the regular season. The match list must stay sorted by week, since searches rely on it.
 * The team list is reordered by some getters, so its order must not be taken for granted.
 */
#include "season/LeagueSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/ConfigManager.h"
#include "core/GameContext.h"
#include "core/GameManager.h"
#include "core/MatchSimulator.h"
#include "core/ScheduleGenerator.h"
#include "core/SquadCreator.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "model/Contract.h"
#include "model/Player.h"
#include "model/PlayerMatchStats.h"
#include "model/PlayerSeason.h"
#include "model/PlayerSkill.h"
#include "model/StatKeys.h"
#include "model/Team.h"
#include "offseason/DraftPick.h"
#include "season/Match.h"
#include "season/MatchBooking.h"
#include "season/PlayoffSystem.h"
#include "services/Analytics.h"
#include "ui/CanvasKey.h"
#include "ui/Navigation.h"
#include "ui/TransitionAnimation.h"

namespace cw {

namespace {

// What a league file may hold. A team's rating is saved with it and must lie in the range saves
// hold ratings in; a league of more teams than this, or names longer, would make saves larger
// than any save may be after a long career.
constexpr int64_t kLowestTeamRating = kLowestRating;
constexpr int64_t kHighestTeamRating = kHighestRating;
constexpr size_t kMostTeams = 100;
constexpr size_t kMostTeamNameBytes = 100;

// One team line of the league file.
struct TeamLine {
    std::string name;
    int rating = 0;
};

// std::isspace takes a value in the range of unsigned char; a negative char, as in UTF-8 names,
// would be undefined without the cast.
bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// A decimal integer with optional sign and surrounding white space; anything else reads as 0.
// A number outside the ratings the game plays with gives nothing: squads drawn around it would
// carry skills and trade values no save can hold.
std::optional<int> ParseRating(std::string_view field) {
    // Trimming also takes a carriage return left before the line feed, so a file with CR LF line
    // ends still gives its ratings.
    std::string_view digits = TrimBlanks(field);
    // std::from_chars takes a minus but no plus, so the plus is removed by hand. What is left of
    // "+-5" would then parse as -5, so it is turned away as no number.
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-') {
            return 0;
        }
    }
    int64_t rating = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, rating);
    // The digits must reach the end of the field: "85x" stops early and gives 0. A number too
    // large for int64_t is a number all the same, so it falls through to the range test and is
    // refused.
    if (digits.empty() || stop != end || (error != std::errc() &&
                                          error != std::errc::result_out_of_range)) {
        return 0;
    }
    if (error == std::errc::result_out_of_range || rating < kLowestTeamRating ||
        rating > kHighestTeamRating) {
        return std::nullopt;
    }
    return static_cast<int>(rating);
}

// The pieces are views into the text, which must outlive them. There is at least one piece, even
// for an empty text, and a closing line feed gives an empty last one: "a\nb\n" becomes "a", "b"
// and "".
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (true) {
        const size_t feed = text.find('\n', start);
        if (feed == std::string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, feed - start));
        start = feed + 1;
    }
}

// Reads every line before anything is built, so that a bad line leaves the league untouched.
std::optional<std::vector<TeamLine>> ParseLeagueText(std::string_view text,
                                                     const std::string& fileName,
                                                     std::string& error) {
    std::vector<std::string_view> lines = SplitLines(text);
    // Line feeds after the last team leave empty pieces, which are no teams.
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    if (lines.size() > kMostTeams) {
        error = fmt::format("{}: the league file holds {} teams, more than the {} a league may have",
                            fileName, lines.size(), kMostTeams);
        return std::nullopt;
    }
    std::vector<TeamLine> teams;
    std::unordered_map<std::string_view, size_t> lineOfName;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const auto fail = [&](const std::string& what) {
            error = fmt::format("{}, line {}: {}", fileName, i + 1, what);
            return std::nullopt;
        };
        const size_t comma = line.find(',');
        if (comma == std::string_view::npos) {
            return fail("expected \"team name,rating\" but the line has no comma");
        }
        // The name is tested trimmed but kept untrimmed, so its length and its uniqueness are
        // judged on the bytes as they stand.
        const std::string_view name = line.substr(0, comma);
        if (TrimBlanks(name).empty()) {
            return fail("the team has no name");
        }
        if (name.size() > kMostTeamNameBytes) {
            return fail(fmt::format("the team name holds {} bytes, more than the {} a name may have",
                                    name.size(), kMostTeamNameBytes));
        }
        // emplace leaves an existing entry alone and returns it, so the message can name the line
        // that used the name first.
        if (const auto [first, added] = lineOfName.emplace(name, i + 1); !added) {
            return fail(fmt::format("the team name is that of line {} already", first->second));
        }
        const std::string_view rest = line.substr(comma + 1);
        // Whatever follows a second comma is ignored: "Rivers,85,north" gives the rating 85.
        const std::optional<int> rating = ParseRating(rest.substr(0, rest.find(',')));
        if (!rating) {
            return fail(fmt::format("the rating {} is outside {} to {}",
                                    TrimBlanks(rest.substr(0, rest.find(','))), kLowestTeamRating,
                                    kHighestTeamRating));
        }
        teams.push_back({std::string(name), *rating});
    }
    if (teams.empty()) {
        error = fmt::format("{}: the league file holds no teams", fileName);
        return std::nullopt;
    }
    return teams;
}

// A team's ID is its place in the file, counted from 0. Dummy teams are made from an ID and a name
// alone, with no rating or squad.
TeamList BuildTeams(const std::vector<TeamLine>& lines, bool isDummy) {
    TeamList teams;
    teams.reserve(lines.size());
    // One creator for the whole reading; it holds no state of its own.
    const SquadCreator creator;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int id = static_cast<int>(i);
        if (isDummy) {
            teams.push_back(std::make_shared<Team>(id, lines[i].name));
        } else {
            teams.push_back(std::make_shared<Team>(id, lines[i].name, lines[i].rating,
                                                   creator.CreateSquad(id, lines[i].rating)));
        }
    }
    return teams;
}

}  // namespace

// Puts the checks on a new game ahead of ReadTeamsFromText, which replaces the league's teams. A
// refusal comes back as an empty team list with the error text, and is logged too.
TeamsReadResult LeagueSystem::ReadTeamsFromFile(bool isDummy) {
    const std::string& path = ConfigManager::Current().LeagueFile;
    if (path.empty()) {
        TeamsReadResult result{{}, "No league file is configured"};
        engine::Log::Error(result.error);
        return result;
    }
    std::string readError;
    const std::optional<std::string> text = engine::Resources::LoadText(path, readError);
    if (!text) {
        // A file that is there but refused (too large, no regular file) says so.
        TeamsReadResult result{
            {}, readError.empty() ? fmt::format("League file {} not found", path) : readError};
        engine::Log::Error(result.error);
        return result;
    }
    const std::string fileName = engine::Resources::Resolve(path).value_or(path);
    // A league too small for the bracket would play a whole season before failing, so a new
    // game refuses it at once; the names alone are still shown.
    if (!isDummy) {
        std::string error;
        // This first parse only serves the checks. When it fails nothing is reported here, because
        // ReadTeamsFromText parses the same text again and reports the same error.
        const std::optional<std::vector<TeamLine>> lines = ParseLeagueText(*text, fileName, error);
        if (lines && lines->size() < static_cast<size_t>(PlayoffSystem::kPlayoffTeamCount)) {
            TeamsReadResult result{
                {},
                fmt::format("{}: the league file holds {} teams, fewer than the {} the playoffs "
                            "need",
                            fileName, lines->size(), PlayoffSystem::kPlayoffTeamCount)};
            engine::Log::Error(result.error);
            return result;
        }
        // The names are drawn for every player made; a list the saves could not hold stops
        // the new game before it starts rather than its first save.
        if (lines) {
            if (std::string names = SquadCreator::FindNameListProblem(); !names.empty()) {
                TeamsReadResult result{{}, std::move(names)};
                engine::Log::Error(result.error);
                return result;
            }
        }
    }
    return ReadTeamsFromText(*text, fileName, isDummy);
}

// Replaces the teams only once the whole text has parsed. Dummy teams replace them as well, but
// get no draft picks and leave the waiting players as they are.
TeamsReadResult LeagueSystem::ReadTeamsFromText(const std::string& text,
                                                const std::string& fileName, bool isDummy) {
    TeamsReadResult result;
    // A new league starts with nobody waiting for a team.
    if (!isDummy) {
        _unattached.clear();
    }
    const std::optional<std::vector<TeamLine>> lines =
        ParseLeagueText(text, fileName, result.error);
    if (!lines) {
        engine::Log::Error(result.error);
        return result;
    }
    TeamList teams = BuildTeams(*lines, isDummy);
    if (!isDummy) {
        DistributeDraftPicks(teams);
    }
    _teams = std::move(teams);
    // A schedule is no longer given, so StartNewSeason will generate one for these teams.
    _scheduleGiven = false;
    result.teams = _teams;
    return result;
}

// The order of `teams` decides which pick numbers each team gets, so the caller chooses it.
void LeagueSystem::DistributeDraftPicks(const TeamList& teams) {
    const int rounds = ConfigManager::Current().DraftRounds;
    // A pick some team still holds (one traded on from a draft that never ended) is not
    // handed out again: two picks of the same round and number would draft at one place twice.
    std::set<std::pair<int, int>> held;
    for (const TeamPtr& team : teams) {
        for (const DraftPickPtr& pick : team->GetDraftPicks()) {
            if (pick) {
                held.emplace(pick->GetRound(), pick->GetPickNumber());
            }
        }
    }
    // Every team gets one pick a round, however many teams the league has; the round size
    // follows the league so that the total numbers of the rounds never overlap.
    ConfigManager::FitDraftRoundToLeague(teams.size());
    for (int round = 1; round <= rounds; ++round) {
        for (size_t place = 0; place < teams.size(); ++place) {
            const int number = DraftPick::DistributedNumber(round, place, teams.size());
            // The insert fails for a pick that is already held, and the team at this place then
            // gets none for the round.
            if (held.emplace(round, number).second) {
                teams[place]->AddDraftPick(std::make_shared<DraftPick>(round, number));
            }
        }
    }
}

namespace {

// Shares of the MVP score.
constexpr float kMVPPointsWeight = 0.7f;
constexpr float kMVPAssistsWeight = 0.15f;
constexpr float kMVPReboundsWeight = 0.05f;

float WinPercentage(const TeamPtr& team) {
    return team->GetCurrentSeasonStats().GetWinPercentage();
}

// Stops at the first unknown key. An empty list of keys passes.
bool AreKnownStatKeys(std::span<const std::string_view> stats) {
    for (const std::string_view key : stats) {
        if (!StatFromKey(key)) {
            engine::Log::Warning(fmt::format("No statistic has the key {0}", key));
            return false;
        }
    }
    return true;
}

}  // namespace

void LeagueSystem::Awake() {
    _subscriptions.push_back(GameManager::OnAdvance.Subscribe(
        [this](SeasonStage seasonStage, int week) { SimulateGameweek(seasonStage, week); }));
    _subscriptions.push_back(
        GameManager::OnNewSeasonStarted.Subscribe([this] { StartNewSeason(); }));
    _subscriptions.push_back(GameManager::OnGameStarted.Subscribe(
        [this](SeasonStage seasonStage, int week) { GetNextGame(seasonStage, week); }));
    // A player whose contract ran out leaves the league unless the rules keep him waiting
    // for a team; signing him anywhere ends the wait.
    _subscriptions.push_back(Player::OnContractExpired.Subscribe([this](const PlayerPtr& player) {
        if (player && !Rules().Rosters().RetiresWhenContractEnds(*player)) {
            _unattached.push_back(player);
        }
    }));
    _subscriptions.push_back(Player::OnPlayerTeamChanged.Subscribe(
        [this](const PlayerPtr& player) { std::erase(_unattached, player); }));
    _subscriptions.push_back(GameManager::OnNewSeasonOpened.Subscribe([this] { OpenSeason(); }));
}

// Releases a player from his team to the waiting list. It returns false, with nothing changed, for
// null or for a player whose team ID matches no team of the league.
bool LeagueSystem::LetPlayerGo(const PlayerPtr& player) {
    if (!player) {
        return false;
    }
    const auto team = std::find_if(_teams.begin(), _teams.end(), [&player](const TeamPtr& t) {
        return t && t->GetTeamID() == player->GetTeamID();
    });
    if (team == _teams.end()) {
        return false;
    }
    (*team)->RemovePlayer(player);
    // He is entered in the list below only after his removal: an OnPlayerTeamChanged raised on the
    // way would erase him from it again.
    player->SetContract(Contract::WithTerms(0, 0));
    if (std::find(_unattached.begin(), _unattached.end(), player) == _unattached.end()) {
        _unattached.push_back(player);
    }
    OnPlayerLetGo.Raise(player);
    return true;
}

void LeagueSystem::SetUnattachedPlayers(PlayerList players) {
    _unattached = std::move(players);
    std::erase(_unattached, nullptr);
    for (const PlayerPtr& player : _unattached) {
        player->ResetEventsFromLoad();
    }
}

void LeagueSystem::OpenSeason() {
    // A sorted copy: the league's own list keeps its order (the schedule's shuffle decides it).
    TeamList teams = _teams;
    std::stable_sort(teams.begin(), teams.end(), [](const TeamPtr& a, const TeamPtr& b) {
        return a->GetTeamID() < b->GetTeamID();
    });
    const LeagueMoment moment{teams, UserTeamID(), ConfigManager::Current()};
    PlayerList retired;
    Rules().Rosters().OpenSeason(moment, _unattached, retired);
    // The rules fill `retired`. LeagueHistory listens to this event and enters the players, so it
    // is raised only when there are some.
    if (!retired.empty()) {
        OnPlayersRetired.Raise(retired);
    }
}

// Sorts the league's own list, best win percentage first, and returns a reference to it: a later
// call of GetTeamsSortedByID reorders what the caller is looking at. Standings gives a copy that
// stays put.
const TeamList& LeagueSystem::GetTeams() {
    // A stable sort: teams with equal percentages keep the order they had, so the standings
    // never shuffle teams that are level.
    std::stable_sort(_teams.begin(), _teams.end(), [](const TeamPtr& a, const TeamPtr& b) {
        return WinPercentage(a) > WinPercentage(b);
    });
    return _teams;
}

const TeamList& LeagueSystem::GetTeamsSortedByID() {
    std::stable_sort(_teams.begin(), _teams.end(), [](const TeamPtr& a, const TeamPtr& b) {
        return a->GetTeamID() < b->GetTeamID();
    });
    return _teams;
}

TeamList LeagueSystem::Standings() const {
    TeamList teams = _teams;
    std::stable_sort(teams.begin(), teams.end(), [](const TeamPtr& a, const TeamPtr& b) {
        return WinPercentage(a) > WinPercentage(b);
    });
    return teams;
}

TeamList LeagueSystem::TeamsByID() const {
    TeamList teams = _teams;
    std::stable_sort(teams.begin(), teams.end(), [](const TeamPtr& a, const TeamPtr& b) {
        return a->GetTeamID() < b->GetTeamID();
    });
    return teams;
}

// The copy loses the one team, but the league's own list is left sorted by ID.
TeamList LeagueSystem::GetTeamsWithoutTeam(int teamID) {
    TeamList teams = GetTeamsSortedByID();
    std::erase_if(teams, [teamID](const TeamPtr& team) { return team->GetTeamID() == teamID; });
    return teams;
}

TeamPtr LeagueSystem::FindUserTeam() {
    if (Instance == nullptr || GameManager::Instance == nullptr) {
        engine::Log::Warning("No league or game state to find the user's team in");
        return nullptr;
    }
    return Instance->GetTeam(GameManager::Instance->GetTeamID());
}

// A search and not an index: BuildTeams gives IDs by place in the file, but the list is re-sorted
// later.
TeamPtr LeagueSystem::GetTeam(int id) const {
    for (const TeamPtr& team : _teams) {
        if (team->GetTeamID() == id) {
            return team;
        }
    }
    engine::Log::Warning(fmt::format("No team found with id {}", id));
    return nullptr;
}

// Takes over a ready league. The matches must be sorted by week already, as GetMatchesFromWeek
// stops at the first later one. Both lists are in place before the match ID counter is restored,
// because the IDs in use are found in them.
void LeagueSystem::SetTeams(TeamList teams, int nextMatchIndex, MatchList matches) {
    _teams = std::move(teams);
    ConfigManager::FitDraftRoundToLeague(_teams.size());
    for (const TeamPtr& team : _teams) {
        team->ResetEventsFromLoad();
    }
    _seasonMatches = std::move(matches);
    _nextMatchIndex = nextMatchIndex;
    // The counter is not saved, and player statistics are kept per match ID: a new match must
    // not reuse an ID the loaded league already carries.
    if (GameManager::Instance != nullptr) {
        GameManager::Instance->RestoreNextMatchIDAfterLoad();
    }
}

void LeagueSystem::SetTeamsFromLeagueFile(TeamList teams, MatchList schedule) {
    // Read before the schedule is moved away. It makes the next StartNewSeason keep this schedule
    // instead of generating one.
    _scheduleGiven = !schedule.empty();
    std::stable_sort(schedule.begin(), schedule.end(), [](const MatchPtr& a, const MatchPtr& b) {
        return a->GetWeek() < b->GetWeek();
    });
    SetTeams(std::move(teams), 0, std::move(schedule));
}

// Goes team by team in the list's current order, then by roster. The top lists break ties by this
// order, so a re-sort of the teams can change who comes first among equals.
PlayerList LeagueSystem::GetAllPlayers() const {
    PlayerList players;
    for (const TeamPtr& team : _teams) {
        const PlayerList& roster = team->GetPlayersFromTeam();
        players.insert(players.end(), roster.begin(), roster.end());
    }
    return players;
}

// Scores each player once and sorts pairs of score and index. With scores 12, 20 and 20 and an
// amount of 2, the result is the second and third player, in that order. A negative amount counts
// as 0, and one above the number of players gives them all.
PlayerList LeagueSystem::TopPlayersBy(const std::function<float(const Player&)>& score,
                                      int amount) const {
    const PlayerList players = GetAllPlayers();
    std::vector<std::pair<float, size_t>> ranked;
    ranked.reserve(players.size());
    for (size_t i = 0; i < players.size(); ++i) {
        ranked.emplace_back(score(*players[i]), i);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    const size_t count = std::min(ranked.size(), static_cast<size_t>(std::max(amount, 0)));
    PlayerList top;
    top.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        top.push_back(players[ranked[i].second]);
    }
    return top;
}

// The span covers the by-value parameter, which lives until the call returns; the ranking is
// finished by then.
PlayerList LeagueSystem::GetTopListOfStat(std::string_view stat, int amount) const {
    return GetTopListOfStat(std::span<const std::string_view>(&stat, 1), amount);
}

PlayerList LeagueSystem::GetTopListOfStat(Stat stat, int amount) const {
    return GetTopListOfStat(std::span<const Stat>(&stat, 1), amount);
}

PlayerList LeagueSystem::GetTopListOfStat(std::span<const Stat> stats, int amount) const {
    return TopPlayersBy(
        [stats](const Player& player) {
            const PlayerSeason* season = player.GetLatestSeason();
            return season != nullptr ? season->GetAverageOfStat(stats) : 0.0f;
        },
        amount);
}

PlayerList LeagueSystem::GetTopListOfStat(std::initializer_list<std::string_view> stats,
                                          int amount) const {
    return GetTopListOfStat(std::span<const std::string_view>(stats.begin(), stats.size()), amount);
}

PlayerList LeagueSystem::GetTopListOfStat(std::span<const std::string_view> stats,
                                          int amount) const {
    // An unknown key gives an empty list after the warning, which callers must expect.
    if (!AreKnownStatKeys(stats)) {
        return {};
    }
    return TopPlayersBy(
        [stats](const Player& player) {
            const PlayerSeason* season = player.GetLatestSeason();
            return season != nullptr ? season->GetAverageOfStat(stats) : 0.0f;
        },
        amount);
}

float LeagueSystem::GetMVPScore(const Player& player) {
    const PlayerSeason* season = player.GetLatestSeason();
    if (season == nullptr) {
        return 0.0f;
    }
    return MVPScoreOf(season->GetAveragePoints(), season->GetAverageOfStat(Stat::Assists),
                      season->GetAverageOfStat(Stat::Rebounds), season->GetMatchCount());
}

// The weighted match average times the matches played, so missed matches cost a player: 20 points,
// 6 assists and 10 rebounds give 14 + 0.9 + 0.5 = 15.4 a match, 154 over 10 matches and 77 over 5.
float LeagueSystem::MVPScoreOf(float points, float assists, float rebounds, int games) {
    const float perGame =
        points * kMVPPointsWeight + assists * kMVPAssistsWeight + rebounds * kMVPReboundsWeight;
    return perGame * static_cast<float>(games);
}

PlayerList LeagueSystem::GetMVPList(int amount) const {
    return TopPlayersBy([](const Player& player) { return GetMVPScore(player); }, amount);
}

MatchList LeagueSystem::GetMatchesForTeam(const Team& team) const {
    MatchList matches;
    for (const MatchPtr& match : _seasonMatches) {
        if (match->IsMyTeamMatch(team.GetTeamID())) {
            matches.push_back(match);
        }
    }
    return matches;
}

// An empty result has a meaning of its own: SimulateRegularSeasonWeek takes it as the end of the
// regular season.
MatchList LeagueSystem::GetMatchesFromWeek(int week) const {
    MatchList matches;
    for (const MatchPtr& match : _seasonMatches) {
        // The list is sorted by week, so the first later match ends the week.
        if (match->GetWeek() > week) {
            break;
        }
        if (match->GetWeek() == week) {
            matches.push_back(match);
        }
    }
    return matches;
}

bool LeagueSystem::MyTeamInMatches(const MatchList& matches) const {
    const int user = UserTeamID();
    return std::any_of(matches.begin(), matches.end(),
                       [user](const MatchPtr& match) { return match->IsMyTeamMatch(user); });
}

int LeagueSystem::GetHighestMatchID() const {
    int highest = -1;
    for (const MatchPtr& match : _seasonMatches) {
        highest = std::max(highest, match->GetMatchID());
    }
    // A player's record can name a match the lists no longer hold (a playoff game of a bracket
    // round that was overwritten), and a new match with that ID would add to it.
    for (const PlayerPtr& player : GetAllPlayers()) {
        if (const PlayerSeason* season = player->GetLatestSeason()) {
            for (const PlayerMatchStats& record : season->GetMatchStats()) {
                highest = std::max(highest, record.GetMatchID());
            }
        }
    }
    return highest;
}

// Week 0 stands for the current week. The match must be in the very next week: asked in week 5, a
// match in week 6 counts and one in week 7 does not.
bool LeagueSystem::HasNextGame(int week) const {
    const int from = week == 0 ? CurrentWeek() : week;
    const int user = UserTeamID();
    return std::any_of(_seasonMatches.begin(), _seasonMatches.end(),
                       [from, user](const MatchPtr& match) {
                           return match->GetWeek() == from + 1 && match->IsMyTeamMatch(user);
                       });
}

// Moves the next-match index to the user's match in the week after `week`. When there is none, as
// before a week the team sits out, the index stays where it was.
void LeagueSystem::GetNextGame(SeasonStage seasonStage, int week) {
    const int index = FindNextGameIndex(seasonStage, week);
    if (index < 0) {
        return;
    }
    const Match& match = *_seasonMatches[static_cast<size_t>(index)];
    engine::Log::Info(fmt::format("{0} - {1}", match.GetHomeTeamID(), match.GetAwayTeamID()));
    _nextMatchIndex = index;
}

// Gives the place in _seasonMatches, or -1 outside the regular season and when the user has no
// match in the next week. The first test asks about the current week, the search about the week
// passed in.
int LeagueSystem::FindNextGameIndex(SeasonStage seasonStage, int week) const {
    if (seasonStage != SeasonStage::RegularSeason || !HasNextGame(0)) {
        return -1;
    }
    // The empty test must come first, as back() needs an element. From the last week on there is
    // nothing to look for: with a last match in week 20, only weeks up to 19 are searched.
    if (_seasonMatches.empty() || week >= _seasonMatches.back()->GetWeek()) {
        return -1;
    }
    const int user = UserTeamID();
    for (size_t i = 0; i < _seasonMatches.size(); ++i) {
        const Match& match = *_seasonMatches[i];
        if (match.GetWeek() == week + 1 && match.IsMyTeamMatch(user)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Looks without moving the index, and falls back on the match the index points at, which may be
// null.
MatchPtr LeagueSystem::FindNextGame(SeasonStage seasonStage, int week) const {
    const int index = FindNextGameIndex(seasonStage, week);
    return index < 0 ? GetNextMatchData() : _seasonMatches[static_cast<size_t>(index)];
}

MatchPtr LeagueSystem::GetNextMatchData() const {
    if (_nextMatchIndex < 0 || static_cast<size_t>(_nextMatchIndex) >= _seasonMatches.size()) {
        engine::Log::Warning(
            fmt::format("No season match at the next-match index {0}", _nextMatchIndex));
        return nullptr;
    }
    return _seasonMatches[static_cast<size_t>(_nextMatchIndex)];
}

// The rules shape the first league before the season is built. They get the teams in ID order from
// a sorted copy, so this sort leaves the league's own list as it was.
void LeagueSystem::StartNewGame() {
    TeamList teams = _teams;
    std::stable_sort(teams.begin(), teams.end(), [](const TeamPtr& a, const TeamPtr& b) {
        return a->GetTeamID() < b->GetTeamID();
    });
    Rules().Rosters().ShapeFirstLeague(LeagueMoment{teams, UserTeamID(), ConfigManager::Current()});
    StartNewSeason();
}

// Keeps a schedule given by a league file once; otherwise builds one, resets the next-match index,
// pays the gems from season 1 on and hands out draft picks. With no generator it logs an error and
// leaves the old matches in place.
void LeagueSystem::StartNewSeason() {
    if (_scheduleGiven) {
        // A league file's own season: its schedule is kept, and its season has begun, so no
        // new season's gems are due.
        _scheduleGiven = false;
        _nextMatchIndex = 0;
        if (!_teams.empty() && _teams.front()->GetDraftPicks().empty()) {
            DistributeDraftPicks(_teams);
        }
        return;
    }
    const std::shared_ptr<ScheduleGenerator> generator = ConfigManager::Current().ScheduleGenerator;
    if (!generator) {
        engine::Log::Error("No schedule generator is configured; the new season was not built");
        return;
    }
    MatchList matches = generator->GenerateSchedule(_teams);
    // The searches by week need this order. The stable sort keeps the generator's order within a
    // week.
    std::stable_sort(matches.begin(), matches.end(), [](const MatchPtr& a, const MatchPtr& b) {
        return a->GetWeek() < b->GetWeek();
    });
    _seasonMatches = std::move(matches);
    _nextMatchIndex = 0;
    if (GameManager::Instance != nullptr && GameManager::Instance->GetCurrentSeason() != 0) {
        GameManager::Instance->AddToGems(LeagueSystem::kNewSeasonGems);
    }
    // The list is in the generator's random order now, so the new picks follow that order.
    if (!_teams.empty() && _teams.front()->GetDraftPicks().empty()) {
        DistributeDraftPicks(Rules().Draft().PickDistributionOrder(_teams));
    }
}

void LeagueSystem::SimulateGameweek(SeasonStage seasonStage, int week) {
    switch (seasonStage) {
        case SeasonStage::OffSeason:
            engine::Log::Info("We are now in the offseason");
            return;
        case SeasonStage::RegularSeason:
            SimulateRegularSeasonWeek(seasonStage, week);
            return;
        case SeasonStage::Playoffs:
            SimulatePlayoffWeek();
            return;
    }
}

// Has three outcomes: a week with no matches ends the regular season, a week with the user's match
// is played and its result shown, and a week without it is played on up to the user's next match.
void LeagueSystem::SimulateRegularSeasonWeek(SeasonStage seasonStage, int week) {
    const MatchList matches = GetMatchesFromWeek(week);
    if (matches.empty()) {
        // Weeks have no gaps, so the first empty week ends the regular season. Screens may have
        // reordered the list by ID since the last sort.
        SortStandings();
        // The listeners get a copy: they read the standings while some of them reorder the
        // league's own list.
        const TeamList standings = _teams;
        // The seeds are set by now. LeagueHistory writes its entry for the season during this
        // call, ahead of the contract step and the numbering of the picks.
        OnRegularSeasonFinished.Raise(standings, SeasonStage::Playoffs);
        const LeagueMoment moment{standings, UserTeamID(), ConfigManager::Current()};
        OnContractsDue.Raise(moment, Rules().Contracts());
        // The seeds are final now: the next draft's picks take their numbers.
        Rules().Draft().NumberPicks(standings, ConfigManager::Current());
        return;
    }
    if (MyTeamInMatches(matches)) {
        // MyTeamInMatches has just found a match, so the search below cannot come back with the
        // end of the list.
        const int user = UserTeamID();
        const MatchPtr userMatch =
            *std::find_if(matches.begin(), matches.end(),
                          [user](const MatchPtr& match) { return match->IsMyTeamMatch(user); });
        // The match is captured by value because the action may run frames later, when this
        // function has returned and its list is gone.
        PlayBehindTransition(
            [this, seasonStage, week, userMatch] {
                GetNextGame(seasonStage, week);
                OpenMatchResult(userMatch);
            },
            SimulateMatchesWithProgress(matches));
        return;
    }
    PlayBehindTransition(
        [this, seasonStage, week] {
            GetNextGame(seasonStage, week);
            OpenMainMenu();
        },
        SimulateToNextMatchWithProgress());
}

void LeagueSystem::SimulatePlayoffWeek() {
    PlayoffSystem* playoffs = PlayoffSystem::Instance;
    if (playoffs == nullptr) {
        engine::Log::Error("No playoff system to play the playoff week");
        return;
    }
    // There are three cases: the user's series is over, so the rest of the round is played; it is
    // still going, so one week is played; or the user's team is not in the playoffs, and they are
    // played to the end.
    const bool inPlayoffs = playoffs->IsTeamInPlayoffs();
    if (inPlayoffs && playoffs->MyTeamSeriesOver()) {
        PlayBehindTransition(nullptr, playoffs->SimulateRestOfPlayoffRound());
    } else if (inPlayoffs) {
        PlayBehindTransition(nullptr, playoffs->SimulateGameweekInPlayoffRound());
    } else {
        PlayBehindTransition(nullptr, playoffs->SimulateEntirePlayoffs());
    }
}

void LeagueSystem::PlayBehindTransition(std::function<void()> actionOnTransition,
                                        engine::Routine routine) {
    if (TransitionAnimation::Instance != nullptr) {
        GetScene()->StartRoutine(
            TransitionAnimation::Instance->StartTransitionWithWaitForCompletion(
                std::move(actionOnTransition), std::move(routine)));
        return;
    }
    // Without a transition (a scene without screens' cover) the week is still played.
    GetScene()->StartRoutine(RunThenAct(std::move(routine), std::move(actionOnTransition)));
}

// Both parameters are taken by value, so the coroutine's frame owns them across its suspensions.
engine::Routine LeagueSystem::RunThenAct(engine::Routine routine, std::function<void()> action) {
    co_await routine;
    // The playoff weeks pass no action, and calling an empty std::function throws.
    if (action) {
        action();
    }
}

// Takes the list by value: the coroutine can outlive its caller, and SimulateSeason hands over the
// league's own list, which may be replaced meanwhile.
engine::Routine LeagueSystem::SimulateMatchesWithProgress(MatchList matchesToSim) {
    // Lives in the coroutine's frame, so it covers the suspensions and ends on each way out, the
    // early return included.
    const SimulationGuard running(_runningSimulations);
    const size_t count = matchesToSim.size();
    engine::Log::Info(fmt::format("Simming {0} matches", count));
    const std::shared_ptr<MatchSimulator> simulator = ConfigManager::Current().MatchSimulator;
    const MatchConditions conditions = CurrentMatchConditions();
    if (!simulator) {
        engine::Log::Error(
            fmt::format("No match simulator is configured; {0} matches were not played", count));
        co_return;
    }
    const int user = UserTeamID();
    for (size_t i = 0; i < count; ++i) {
        Match& match = *matchesToSim[i];
        // SimulateToNextMatchWithProgress may have played matches that stand before the user's in
        // the same week; they are not played twice.
        if (match.GetMatchStatus()) {
            continue;
        }
        PlayMatch(*simulator, match, conditions);
        // Integer division rounds down: the third of 8 matches logs 37%. The count cannot be 0
        // inside the loop.
        engine::Log::Info(fmt::format("{0}%", (i + 1) * 100 / count));
        if (match.IsMyTeamMatch(user)) {
            CheckMyTeamResult(match);
        }
        // As many matches a frame as its budget allows: a week behind closed doors is a frame
        // or two, and the doors still move while a long run plays.
        co_await engine::NextFrameOnceBudgetSpent{};
    }
    // The seeds are renewed once, after the last match, so they lag behind while the routine is
    // suspended.
    SortStandings();
}

// Plays the unplayed matches that stand before the user's next one. Say the index is at 10, the
// user's last match, with 10 and 11 played and the user's next match at 15: matches 12, 13 and 14
// are played, even if 14 is in the same week as 15.
engine::Routine LeagueSystem::SimulateToNextMatchWithProgress() {
    const SimulationGuard running(_runningSimulations);
    const std::shared_ptr<MatchSimulator> simulator = ConfigManager::Current().MatchSimulator;
    const int user = UserTeamID();
    MatchList toPlay;
    // A negative index would turn into a huge size_t, so it is raised to 0 first.
    for (size_t i = static_cast<size_t>(std::max(_nextMatchIndex, 0)); i < _seasonMatches.size();
         ++i) {
        const MatchPtr& match = _seasonMatches[i];
        if (match->GetMatchStatus()) {
            continue;
        }
        if (match->IsMyTeamMatch(user)) {
            break;
        }
        toPlay.push_back(match);
    }
    engine::Log::Info(fmt::format("Simulating {0} matches", toPlay.size()));
    if (!simulator) {
        engine::Log::Error(fmt::format(
            "No match simulator is configured; {0} matches were not played", toPlay.size()));
        co_return;
    }
    // None of these is the user's, so no team is favoured.
    MatchConditions conditions = CurrentMatchConditions();
    conditions.teamToForceWin = -1;
    for (const MatchPtr& match : toPlay) {
        PlayMatch(*simulator, *match, conditions);
        co_await engine::NextFrameOnceBudgetSpent{};
    }
    SortStandings();
    GetNextGame(SeasonStage::RegularSeason, CurrentWeek());
    OpenMainMenu();
}

void LeagueSystem::SimulateSeason() {
    GetScene()->StartRoutine(SimulateMatchesWithProgress(_seasonMatches));
}

// Finds both teams and leaves the booking to MatchBooking. With a team missing from the league it
// logs an error, returns false and leaves the match unplayed.
bool LeagueSystem::PlayMatch(MatchSimulator& simulator, Match& match,
                             const MatchConditions& conditions) {
    const TeamPtr home = GetTeam(match.GetHomeTeamID());
    const TeamPtr away = GetTeam(match.GetAwayTeamID());
    if (!home || !away) {
        engine::Log::Error(fmt::format("Match {} cannot be played: a team is not in the league",
                                       match.GetMatchID()));
        return false;
    }
    // Without a game state (a partial scene) every match counts as a regular-season match.
    const GameManager* game = _context != nullptr ? &_context->Game() : GameManager::Instance;
    // Only regular-season matches count in the standings; playoff results would otherwise change
    // the win percentages behind the seeds.
    const bool regularSeason =
        game == nullptr || game->GetSeasonStage() == SeasonStage::RegularSeason;
    return MatchBooking::PlayAndBook(
        simulator, match, *home, *away, conditions,
        regularSeason ? MatchBooking::Standings::Count : MatchBooking::Standings::Skip);
}

// The context's conditions are used whenever there is a context. The rest builds them from the
// global game state, where a team to force a win for of -1 means none.
MatchConditions LeagueSystem::CurrentMatchConditions() const {
    if (_context != nullptr) {
        return _context->MatchDay();
    }
    // A partial scene has no staff: no boosts.
    MatchConditions conditions;
    conditions.userTeamID = UserTeamID();
    const bool forceWin =
        GameManager::Instance != nullptr && GameManager::Instance->GetCurrentForceWinState();
    conditions.teamToForceWin = forceWin ? conditions.userTeamID : -1;
    conditions.policy = Rules().Matches().Policy();
    if (GameManager::Instance != nullptr) {
        conditions.userTactics = GameManager::Instance->GetUserTactics();
    }
    return conditions;
}

// GamePlayed is reported on each call; a win or loss follows only when the match has one for the
// user's team. The points are given from that team's side: as the away team in a 90 to 98 match it
// has 98 scored and 90 conceded.
void LeagueSystem::CheckMyTeamResult(const Match& match) const {
    _context->Events().GamePlayed();
    const int user = UserTeamID();
    const auto [wins, losses] = match.GetWinStatForTeam(user);
    const auto [homePoints, awayPoints] = match.GetScore();
    const bool atHome = match.IsHomeTeam(user);
    const int pointsScored = atHome ? homePoints : awayPoints;
    const int pointsConceded = atHome ? awayPoints : homePoints;
    if (wins > 0) {
        _context->Events().GameWin(pointsScored, pointsConceded);
    } else if (losses > 0) {
        _context->Events().GameLoss(pointsScored, pointsConceded);
    }
}

// GetTeams is called for its sorting. The seed is then the place counted from 1, so this must run
// again after new results are booked.
void LeagueSystem::SortStandings() {
    GetTeams();
    for (size_t i = 0; i < _teams.size(); ++i) {
        _teams[i]->SetSeed(static_cast<int>(i) + 1);
    }
}

void LeagueSystem::OpenMainMenu() const {
    if (Navigation::Instance == nullptr) {
        engine::Log::Warning("No navigator to open the main menu");
        return;
    }
    Navigation::Instance->GoToScreen(Presentation::Replace, CanvasKey::MainMenu,
                                     GetTeam(UserTeamID()));
}

void LeagueSystem::OpenMatchResult(const MatchPtr& match) const {
    if (Navigation::Instance == nullptr) {
        engine::Log::Warning("No navigator to open the match result screen");
        return;
    }
    Navigation::Instance->GoToScreen(Presentation::Replace, CanvasKey::MatchResult, match);
}

// The IDs BuildTeams gives start at 0, so -1 stands for no user team.
int LeagueSystem::UserTeamID() {
    return GameManager::Instance != nullptr ? GameManager::Instance->GetTeamID() : -1;
}

int LeagueSystem::CurrentWeek() {
    return GameManager::Instance != nullptr ? GameManager::Instance->GetCurrentWeek() : 0;
}

}  // namespace cw
