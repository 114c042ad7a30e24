/*
 * Searches the league's players by name, position, rating, age and up to two season means, and
 * keeps a sorted, cut-off list of matches. The setters just record the user's choices;
 * SearchPlayers applies them together and hands the survivors to DisplayPlayers, which sorts them,
 * replaces the results and raises OnChanged. Open comes first, since it widens the upper limits
 * before the first search. Table turns the results into cells, and a press on a result either
 * opens that player or, while picking, collects two players for the compare screen.
 */
#include "ui/PlayerSearchModel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>

#include "core/GameContext.h"
#include "engine/Log.h"
#include "model/Extensions.h"
#include "model/Player.h"
#include "model/PlayerSeason.h"
#include "model/StartingLineup.h"
#include "model/StatKeys.h"
#include "model/Team.h"
#include "season/LeagueSystem.h"
#include "ui/Navigation.h"

namespace cw {

namespace {

// Both ends are included, so 0 to 3 gives four options. Counting from 0 makes an option's index
// equal its number, while for ages index 0 stands for the lowest age.
std::vector<std::string> NumberOptions(int from, int to) {
    std::vector<std::string> options;
    for (int n = from; n <= to; ++n) {
        options.push_back(std::to_string(n));
    }
    return options;
}

// The option text is also the key SeasonMean looks up, so a label cannot be reworded here alone.
// The first entry stands for no filter, which FilterOnStats recognises by its index.
std::vector<std::string> StatOptions() {
    return {PlayerSearchModel::kAnyOption, "points", std::string(StatKey(Stat::Assists)),
            std::string(StatKey(Stat::Rebounds)), std::string(StatKey(Stat::Steals)),
            std::string(StatKey(Stat::Blocks)), std::string(StatKey(Stat::Minutes))};
}

// Points have their own getter; the other names go to the stat lookup. A player without any season
// counts as 0, so he still passes a threshold of 0.
float SeasonMean(const Player& player, std::string_view stat) {
    const PlayerSeason* season = player.GetLatestSeason();
    if (season == nullptr) {
        return 0.0f;
    }
    return stat == "points" ? season->GetAveragePoints() : season->GetAverageOfStat(stat);
}

}  // namespace

// Fills the option lists, which Open relies on: it takes size() - 1 of the two maximum lists, and
// that would wrap around on an empty one.
PlayerSearchModel::PlayerSearchModel(GameContext& context) : _context(context) {
    Selector& position = Mutable(Filter::Position);
    position.options = {kAnyOption};
    for (std::string_view name : kLineupPositions) {
        position.options.emplace_back(name);
    }
    Mutable(Filter::OverallMinimum).options = NumberOptions(0, kMaxRatingOption);
    Mutable(Filter::OverallMaximum).options = NumberOptions(0, kMaxRatingOption);
    Mutable(Filter::AgeMinimum).options = NumberOptions(kMinAgeOption, kMaxAgeOption);
    Mutable(Filter::AgeMaximum).options = NumberOptions(kMinAgeOption, kMaxAgeOption);
    Mutable(Filter::Stat1).options = StatOptions();
    Mutable(Filter::Stat2).options = StatOptions();
}

// Moves both maximums to their last option, because at option 0 a chosen minimum would leave no
// one: a range of 70 to 0 fits nobody. The other filters, the typed inputs and the sort keep what
// they had.
void PlayerSearchModel::Open() {
    _results.clear();
    Selector& overallMaximum = Mutable(Filter::OverallMaximum);
    overallMaximum.selected = overallMaximum.options.size() - 1;
    Selector& ageMaximum = Mutable(Filter::AgeMaximum);
    ageMaximum.selected = ageMaximum.options.size() - 1;
    ToggleNoPlayersFound(true);
    SearchPlayers();
}

void PlayerSearchModel::Select(Filter filter, size_t option) {
    Selector& selector = Mutable(filter);
    if (option < selector.options.size()) {
        selector.selected = option;
    }
}

// 2 means the second input; any other number lands in the first.
void PlayerSearchModel::SetStatInput(int which, std::string text) {
    _statInputs[which == 2 ? 1 : 0] = std::move(text);
}

void PlayerSearchModel::SetNameInput(std::string text) {
    _nameInput = std::move(text);
}

// Keeps players whose full name contains the typed text anywhere, ignoring case and outer blanks:
// " ANN " finds "Joanna". Blank input keeps everyone.
PlayerList PlayerSearchModel::FilterName(const PlayerList& players) const {
    const auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    };
    constexpr std::string_view kBlanks = " \t\r\n";
    const size_t first = _nameInput.find_first_not_of(kBlanks);
    if (first == std::string::npos) {
        return players;
    }
    const std::string wanted =
        lower(_nameInput.substr(first, _nameInput.find_last_not_of(kBlanks) - first + 1));
    PlayerList kept;
    std::copy_if(players.begin(), players.end(), std::back_inserter(kept), [&](const PlayerPtr& p) {
        return lower(p->GetFullName()).find(wanted) != std::string::npos;
    });
    return kept;
}

void PlayerSearchModel::SearchPlayers() {
    PlayerList players = FilterName(_context.League().GetAllPlayers());
    if (CheckIfFilterOnPosition()) {
        players = FilterPosition(players);
    }
    if (CheckIfFilterOnNumber(Filter::OverallMinimum, Filter::OverallMaximum)) {
        players = FilterOverall(players);
    }
    if (CheckIfFilterOnNumber(Filter::AgeMinimum, Filter::AgeMaximum)) {
        players = FilterAge(players);
    }
    players = FilterOnStats(players, GetSelector(Filter::Stat1), _statInputs[0]);
    players = FilterOnStats(players, GetSelector(Filter::Stat2), _statInputs[1]);
    DisplayPlayers(std::move(players));
}

// The pair is inactive while both selectors sit at option 0. After Open the maximum is at its last
// option, so the filter runs over the whole offered range.
bool PlayerSearchModel::CheckIfFilterOnNumber(Filter minimum, Filter maximum) const {
    return GetSelector(minimum).selected != 0 || GetSelector(maximum).selected != 0;
}

PlayerList PlayerSearchModel::FilterPosition(const PlayerList& players) const {
    const std::string& position = GetSelector(Filter::Position).Text();
    PlayerList kept;
    std::copy_if(players.begin(), players.end(), std::back_inserter(kept),
                 [&](const PlayerPtr& p) { return p->GetPosition() == position; });
    return kept;
}

// Uses the position-based rating, the same figure DisplayPlayers shows and sorts by. Both limits
// are included, and a minimum above the maximum keeps nobody.
PlayerList PlayerSearchModel::FilterOverall(const PlayerList& players) const {
    const int minimum = Extensions::GetIntFromString(GetSelector(Filter::OverallMinimum).Text());
    const int maximum = Extensions::GetIntFromString(GetSelector(Filter::OverallMaximum).Text());
    PlayerList kept;
    std::copy_if(players.begin(), players.end(), std::back_inserter(kept),
                 [&](const PlayerPtr& p) {
                     const int rating = p->CalculateRatingForPosition();
                     return minimum <= rating && rating <= maximum;
                 });
    return kept;
}

PlayerList PlayerSearchModel::FilterAge(const PlayerList& players) const {
    const int minimum = Extensions::GetIntFromString(GetSelector(Filter::AgeMinimum).Text());
    const int maximum = Extensions::GetIntFromString(GetSelector(Filter::AgeMaximum).Text());
    PlayerList kept;
    std::copy_if(players.begin(), players.end(), std::back_inserter(kept),
                 [&](const PlayerPtr& p) { return minimum <= p->GetAge() && p->GetAge() <= maximum; });
    return kept;
}

// Reads the whole trimmed text as a number, and anything else counts as 0: "12.5" gives 12.5,
// "12,5" and "12abc" give 0.
float PlayerSearchModel::ParseInput(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return 0.0f;
    }
    text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
    // from_chars accepts no leading plus, so "+3" is cut to "3"; a lone "+" stays and fails below.
    if (text.size() > 1 && text.front() == '+') {
        text.remove_prefix(1);
    }
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Checking the end pointer rejects trailing characters, which from_chars itself would leave
    // unread without an error.
    if (error != std::errc() || end != text.data() + text.size()) {
        return 0.0f;
    }
    return value;
}

PlayerList PlayerSearchModel::FilterOnStats(const PlayerList& players, const Selector& stat,
                                            std::string_view input) {
    // The first option is the selector's "no filter": whatever is typed beside it is ignored.
    if (stat.selected == 0) {
        return players;
    }
    const float value = ParseInput(input);
    PlayerList kept;
    std::copy_if(players.begin(), players.end(), std::back_inserter(kept),
                 [&](const PlayerPtr& p) { return SeasonMean(*p, stat.Text()) >= value; });
    return kept;
}

void PlayerSearchModel::DisplayPlayers(PlayerList players) {
    ToggleNoPlayersFound(false);
    const LeagueSystem& league = _context.League();
    std::vector<Row> rows;
    rows.reserve(players.size());
    for (PlayerPtr& player : players) {
        std::string team;
        if (const TeamPtr owner = league.GetTeam(player->GetTeamID())) {
            team = owner->GetTeamName();
        }
        const auto rating = static_cast<float>(player->CalculateRatingForPosition());
        // Braced initialisers are evaluated left to right, so the name, position and stats are
        // read before player is moved from. The order of the stats is fixed too: sorting and Table
        // pick them by index.
        rows.push_back(
            {player->GetFullName() + " <size=75%>(" + player->GetPosition() + ")",
             {rating, static_cast<float>(player->GetAge()), SeasonMean(*player, "points"),
              SeasonMean(*player, StatKey(Stat::Assists)), SeasonMean(*player, StatKey(Stat::Rebounds))},
             std::move(player), std::move(team)});
    }
    const int column = _sortColumn;
    const bool descending = _sortDescending;
    // -1, 0 or 1 as a comes before, with or after b in the column's ascending order.
    const auto order = [column](const Row& a, const Row& b) -> int {
        const auto compare = [](const auto& x, const auto& y) { return x < y ? -1 : (y < x ? 1 : 0); };
        switch (column) {
            case kName: return compare(a.player->GetFullName(), b.player->GetFullName());
            case kTeam: return compare(a.team, b.team);
            case kPosition: return compare(a.player->GetPosition(), b.player->GetPosition());
            default: {
                const size_t value = static_cast<size_t>(column - kRating);
                return compare(a.stats[value], b.stats[value]);
            }
        }
    };
    // Descending tests for > 0 rather than negating the ascending test, since equal rows must
    // compare false in both directions. Being stable, the sort leaves ties in league order either
    // way.
    std::stable_sort(rows.begin(), rows.end(), [&order, descending](const Row& a, const Row& b) {
        return descending ? order(a, b) > 0 : order(a, b) < 0;
    });
    // Cut after sorting, so the rows kept are the top ones of all matches, not the first found.
    if (rows.size() > kResultRows) {
        rows.resize(kResultRows);
    }
    _results = std::move(rows);
    if (_results.empty()) {
        ToggleNoPlayersFound(true);
        OnChanged.Raise();
        return;
    }
    engine::Log::Info(fmt::format("{0}", _results.size()));
    OnChanged.Raise();
}

// Pressing the sorted column again flips its direction; a new text column starts ascending and a
// number column descending. The full search reruns because rows beyond the cut are gone, and
// reversing the kept ones would not show the other end of the list.
void PlayerSearchModel::PressSort(int column) {
    if (column < 0 || column >= kColumnCount) {
        return;
    }
    const bool text = column == kName || column == kTeam || column == kPosition;
    _sortDescending = column == _sortColumn ? !_sortDescending : !text;
    _sortColumn = column;
    SearchPlayers();
}

StoryTable PlayerSearchModel::Table() const {
    StoryTable table;
    table.columns = {"Player", "Team", "Pos", "OVR", "Age", "PPG", "APG", "RPG"};
    table.sortColumn = _sortColumn;
    table.descending = _sortDescending;
    for (const Row& result : _results) {
        StoryRow row;
        row.player = result.player;
        row.teamID = result.player->GetTeamID();
        row.marked = result.player == _firstToCompare;
        row.cells = {result.player->GetFullName(),
                     result.team,
                     Extensions::PositionInitials(result.player->GetPosition()),
                     fmt::format("{0}", static_cast<int>(result.stats[0])),
                     fmt::format("{0}", static_cast<int>(result.stats[1])),
                     Extensions::PerGameText(result.stats[2]),
                     Extensions::PerGameText(result.stats[3]),
                     Extensions::PerGameText(result.stats[4])};
        // Three text columns, then the five stats, giving one value per column.
        row.values = {StoryTable::kText, StoryTable::kText, StoryTable::kText};
        for (float value : result.stats) {
            row.values.push_back(value);
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

void PlayerSearchModel::PressCompare() {
    _picking = !_picking;
    _firstToCompare = nullptr;
    OnChanged.Raise();
}

std::string PlayerSearchModel::ComparePrompt() const {
    if (!_picking) {
        return {};
    }
    if (_firstToCompare == nullptr) {
        return "Pick the first player to compare";
    }
    return "Pick a player to compare with " + _firstToCompare->GetFullName();
}

void PlayerSearchModel::PressResult(size_t index) {
    if (index >= _results.size()) {
        return;
    }
    // A copy, so the player stays valid if a listener of OnChanged runs a new search and replaces
    // the results.
    const PlayerPtr player = _results[index].player;
    if (!_picking) {
        _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Player, player);
        return;
    }
    // Pressing the first pick again keeps it, so nobody is compared with himself. The pick
    // survives a new search, so the second player may come from different results.
    if (_firstToCompare == nullptr || _firstToCompare == player) {
        _firstToCompare = player;
        OnChanged.Raise();
        return;
    }
    const PlayerPair pair{_firstToCompare, player};
    _picking = false;
    _firstToCompare = nullptr;
    OnChanged.Raise();
    _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Compare, pair);
}

}  // namespace cw
