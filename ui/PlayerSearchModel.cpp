/*
 * Finds league players by position, overall rating, age and up to two season averages, and lists
 * the best rated of them. The constructor fills the selectors' options; Select and SetStatInput
 * only store a choice, which takes effect at the next SearchPlayers. A search narrows the full
 * player list filter by filter and hands the rest to DisplayPlayers, which sorts and cuts it,
 * builds the rows and raises OnChanged. Open sets the upper limits and runs a first search, and
 * PressResult opens the player behind a row.
 */
#include "ui/PlayerSearchModel.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "core/GameContext.h"
#include "engine/Log.h"
#include "model/Extensions.h"
#include "model/Player.h"
#include "model/PlayerSeason.h"
#include "model/StartingLineup.h"
#include "model/StatKeys.h"
#include "season/LeagueSystem.h"
#include "ui/Navigation.h"

namespace cw {

namespace {

// Both ends are included: 0 to 3 gives four options. A from above to gives none.
std::vector<std::string> NumberOptions(int from, int to) {
    std::vector<std::string> options;
    for (int n = from; n <= to; ++n) {
        options.push_back(std::to_string(n));
    }
    return options;
}

// The first option means no filter. The others are handed to SeasonMean as they stand, so "points"
// must match the word it tests for.
std::vector<std::string> StatOptions() {
    return {PlayerSearchModel::kAnyOption, "points", std::string(StatKey(Stat::Assists)),
            std::string(StatKey(Stat::Rebounds)), std::string(StatKey(Stat::Steals)),
            std::string(StatKey(Stat::Blocks)), std::string(StatKey(Stat::Minutes))};
}

// A player without a season counts as 0 in each stat, so he still passes a minimum of 0.
float SeasonMean(const Player& player, std::string_view stat) {
    const PlayerSeason* season = player.GetLatestSeason();
    if (season == nullptr) {
        return 0.0f;
    }
    return stat == "points" ? season->GetAveragePoints() : season->GetAverageOfStat(stat);
}

}  // namespace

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

void PlayerSearchModel::Open() {
    _results.clear();
    Selector& overallMaximum = Mutable(Filter::OverallMaximum);
    // The last option is the highest limit; left at the first, the maximum would keep out nearly
    // everyone. The minimums, the position and the stat filters keep what was chosen before.
    overallMaximum.selected = overallMaximum.options.size() - 1;
    Selector& ageMaximum = Mutable(Filter::AgeMaximum);
    ageMaximum.selected = ageMaximum.options.size() - 1;
    ToggleNoPlayersFound(true);
    SearchPlayers();
}

void PlayerSearchModel::Select(Filter filter, size_t option) {
    Selector& selector = Mutable(filter);
    // An option outside the list is ignored and the old choice stays.
    if (option < selector.options.size()) {
        selector.selected = option;
    }
}

void PlayerSearchModel::SetStatInput(int which, std::string text) {
    // 2 means the second input; any other number goes to the first.
    _statInputs[which == 2 ? 1 : 0] = std::move(text);
}

// A player has to pass all active filters. Each filter judges a player by himself, so their order
// does not change the result.
void PlayerSearchModel::SearchPlayers() {
    PlayerList players = _context.League().GetAllPlayers();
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

bool PlayerSearchModel::CheckIfFilterOnNumber(Filter minimum, Filter maximum) const {
    // Compares option indexes, not the numbers they show. With both selectors on their first
    // option the range is not applied at all.
    return GetSelector(minimum).selected != 0 || GetSelector(maximum).selected != 0;
}

PlayerList PlayerSearchModel::FilterPosition(const PlayerList& players) const {
    const std::string& position = GetSelector(Filter::Position).Text();
    PlayerList kept;
    std::copy_if(players.begin(), players.end(), std::back_inserter(kept),
                 [&](const PlayerPtr& p) { return p->GetPosition() == position; });
    return kept;
}

// Both limits are included, and a minimum above the maximum keeps nobody. The rating tested is the
// one DisplayPlayers sorts by and shows.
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
    // The limits are read from the option texts because the age list starts at kMinAgeOption, so
    // an index is not an age.
    const int minimum = Extensions::GetIntFromString(GetSelector(Filter::AgeMinimum).Text());
    const int maximum = Extensions::GetIntFromString(GetSelector(Filter::AgeMaximum).Text());
    PlayerList kept;
    std::copy_if(players.begin(), players.end(), std::back_inserter(kept),
                 [&](const PlayerPtr& p) { return minimum <= p->GetAge() && p->GetAge() <= maximum; });
    return kept;
}

// Reads a typed minimum, with 0 for blank or unreadable text: " +12.5 " gives 12.5, while "12a"
// and "1,5" give 0.
float PlayerSearchModel::ParseInput(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return 0.0f;
    }
    text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
    // from_chars does not accept a leading plus, so it is dropped here. A lone "+" is left in
    // place and fails to parse below.
    if (text.size() > 1 && text.front() == '+') {
        text.remove_prefix(1);
    }
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The second test rejects text that only begins with a number, which from_chars alone would
    // accept.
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
    std::vector<std::pair<int, PlayerPtr>> rated;
    for (PlayerPtr& player : players) {
        // Calling std::move here only casts; the pointer is taken inside emplace_back, after the
        // rating has been worked out from it.
        rated.emplace_back(player->CalculateRatingForPosition(), std::move(player));
    }
    // Highest rating first. The stable sort keeps players of equal rating in the order the filters
    // passed them on.
    std::stable_sort(rated.begin(), rated.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    // Cut after sorting, so the rows that drop out are the lowest rated.
    if (rated.size() > kResultRows) {
        rated.resize(kResultRows);
    }
    _results.clear();
    if (rated.empty()) {
        // An empty result still raises OnChanged, so the view can drop the old rows and show the
        // message.
        ToggleNoPlayersFound(true);
        OnChanged.Raise();
        return;
    }
    engine::Log::Info(fmt::format("{0}", rated.size()));
    for (auto& [rating, player] : rated) {
        // The figures are rating, age, points, assists and rebounds, in that order. The size tag
        // stands after the name, so it applies to the position only. The row keeps the player for
        // PressResult.
        _results.push_back(
            {player->GetFullName() + " <size=75%>(" + player->GetPosition() + ")",
             {static_cast<float>(rating), static_cast<float>(player->GetAge()),
              SeasonMean(*player, "points"), SeasonMean(*player, StatKey(Stat::Assists)),
              SeasonMean(*player, StatKey(Stat::Rebounds))},
             player});
    }
    OnChanged.Raise();
}

void PlayerSearchModel::PressResult(size_t index) const {
    // An index without a row is ignored, as after a search that found fewer players.
    if (index < _results.size()) {
        _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Player,
                                        _results[index].player);
    }
}

}  // namespace cw
