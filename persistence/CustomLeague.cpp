/*
 * Turns a league file, which is JSON text, into a running game, and a game back into such a file.
 * On the way in, the text is parsed, checked field by field into plain entries, built into the
 * game's own teams, players and matches, and handed to the context; a fault in the file ends this
 * before the game is changed and comes back as a message. On the way out, the same entries are
 * filled from the game or by a generator and then written. Entries refer to a team by its index in
 * the team list, which also becomes its ID, while the file names it by abbreviation.
 */
#include "persistence/CustomLeague.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/Config.h"
#include "core/ConfigManager.h"
#include "core/GameContext.h"
#include "core/GameManager.h"
#include "core/PositionConfig.h"
#include "core/SquadCreator.h"
#include "engine/AuthoredJson.h"
#include "engine/BoundedJson.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "model/Contract.h"
#include "offseason/DraftSystem.h"
#include "model/Player.h"
#include "model/PlayerSeason.h"
#include "model/RandomIDGenerator.h"
#include "model/Team.h"
#include "offseason/DraftPick.h"
#include "season/LeagueSystem.h"
#include "season/Match.h"

namespace cw::league_file {

namespace {

using nlohmann::json;
using engine::JsonPath;

// --- Reading ---

// Thrown inside the reader only, caught by ReadText: the first fault ends the reading.
struct Refusal {
    std::string message;
};

// Walks the document and names the place of every fault: the file, the line, the team or
// player it belongs to and the field.
class Reader {
public:
    // Keeps a view and two references, so the text, the file name and the config must outlive the
    // reader. The tables of abbreviations and IDs fill up as it reads, so one reader serves one
    // document.
    Reader(std::string_view text, const std::string& fileName, const Config& config)
        : _text(text), _fileName(fileName), _config(config) {}

    LeagueFile Read(const json& root);

private:
    [[noreturn]] void Fail(const JsonPath& path, std::string_view problem) const {
        const int line = engine::LineOfJsonValue(_text, path);
        // Inside a team or player its field; elsewhere the whole way to the value.
        const bool index = !path.empty() && !path.back().empty() &&
                           std::all_of(path.back().begin(), path.back().end(),
                                       [](char c) { return c >= '0' && c <= '9'; });
        // A last step made of digits is a position in a list and says nothing alone, so the whole
        // path is given for it, as it is when no team or player is being read. For teams/1/logo
        // inside a team the field is just "logo".
        const std::string field =
            _who.empty() || index ? engine::JsonPathText(path) : path.back();
        throw Refusal{fmt::format("{}, line {}: {}{}: {}", _fileName, line,
                                  _who.empty() ? "" : _who + ": ", field, problem)};
    }

    // The answer refers into the parsed document and is good only as long as that lives. The path
    // passed in is the one of the object, and the key is added to it for the message.
    const json& Member(const json& object, const JsonPath& path, std::string_view key) const {
        const auto found = object.find(key);
        if (found == object.end()) {
            Fail(engine::JsonChild(path, key), "is missing");
        }
        return *found;
    }

    // Refuses any key outside the list, so a misspelt optional field is reported instead of being
    // passed over as if it had been left out. A new field of the format has to be added to the
    // list of its object here as well as read.
    void ExpectObject(const json& value, const JsonPath& path,
                      std::initializer_list<std::string_view> known) const {
        if (!value.is_object()) {
            Fail(path, "must be an object");
        }
        for (const auto& entry : value.items()) {
            if (std::find(known.begin(), known.end(), entry.key()) == known.end()) {
                Fail(engine::JsonChild(path, entry.key()), "is no field of a league file here");
            }
        }
    }

    const json& Array(const json& object, const JsonPath& path, std::string_view key) const {
        const json& value = Member(object, path, key);
        if (!value.is_array()) {
            Fail(engine::JsonChild(path, key), "must be a list");
        }
        return value;
    }

    // Both limits are allowed values. A number written with a fraction, such as 3.0, is refused,
    // because the parser holds it as a floating-point value.
    int64_t Integer(const json& value, const JsonPath& path, int64_t lowest,
                    int64_t highest) const {
        if (!value.is_number_integer()) {
            Fail(path, "must be a whole number");
        }
        // Numbers above the signed range must be caught before the conversion below:
        // 18446744073709551615 would turn into -1 and be reported wrongly, or even pass where
        // negative values are allowed. The cast of the upper limit relies on it not being
        // negative.
        if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(highest)) {
            Fail(path, fmt::format("{} is outside {} to {}", value.dump(), lowest, highest));
        }
        const int64_t number = value.get<int64_t>();
        if (number < lowest || number > highest) {
            Fail(path, fmt::format("{} is outside {} to {}", number, lowest, highest));
        }
        return number;
    }

    // The result is narrowed to int after the range check, so the limits a caller gives must
    // themselves fit an int.
    int Integer(const json& object, const JsonPath& path, std::string_view key, int64_t lowest,
                int64_t highest) const {
        return static_cast<int>(
            Integer(Member(object, path, key), engine::JsonChild(path, key), lowest, highest));
    }

    // The limit counts bytes, not letters, so an accented letter in UTF-8 uses up two or more. A
    // text of nothing but blanks counts as empty, while blanks around other letters are kept as
    // they are.
    std::string Text(const json& value, const JsonPath& path, size_t mostBytes) const {
        if (!value.is_string()) {
            Fail(path, "must be a text");
        }
        const std::string& text = value.get_ref<const std::string&>();
        if (text.size() > mostBytes) {
            Fail(path, fmt::format("holds {} bytes, more than the {} it may have", text.size(),
                                   mostBytes));
        }
        if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
            Fail(path, "is empty");
        }
        for (const char c : text) {
            // Without the cast, the bytes of a non-ASCII letter would be negative where char is
            // signed, and would be taken for control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                Fail(path, "holds a control character");
            }
        }
        return text;
    }

    std::string Text(const json& object, const JsonPath& path, std::string_view key,
                     size_t mostBytes) const {
        return Text(Member(object, path, key), engine::JsonChild(path, key), mostBytes);
    }

    // Accepts hex digits in either case and returns them as written. WriteText puts colours
    // between quotes without escaping them, which works because this check lets through nothing
    // but the hash sign and hex digits.
    std::string Colour(const json& object, const JsonPath& path, std::string_view key) const {
        const JsonPath at = engine::JsonChild(path, key);
        const std::string colour = Text(Member(object, path, key), at, 7);
        const bool hex = colour.size() == 7 && colour[0] == '#' &&
                         std::all_of(colour.begin() + 1, colour.end(), [](char c) {
                             return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                         });
        if (!hex) {
            Fail(at, fmt::format("\"{}\" is no colour of the form \"#RRGGBB\"", colour));
        }
        return colour;
    }

    TeamEntry ReadTeam(const json& value, const JsonPath& path, size_t index);
    PlayerEntry ReadPlayer(const json& value, const JsonPath& path);
    std::vector<PickEntry> ReadPicks(const json& value, const JsonPath& path);
    SeasonEntry ReadSeason(const json& value, const JsonPath& path,
                           const std::vector<TeamEntry>& teams);
    int TeamIndex(const json& value, const JsonPath& path) const;

    // The source of the parsed document, needed to find the line of a fault.
    std::string_view _text;
    const std::string& _fileName;
    const Config& _config;
    // The team or player being read, for the messages.
    std::string _who;
    // Abbreviation to zero-based index in the file's team list. ReadTeam fills it and TeamIndex
    // looks up in it, which is why the teams are read before the season.
    std::unordered_map<std::string, size_t> _abbreviations;
    // Player ID to the description of the player who had it first, such as: team 1 "Rooks", player
    // 4. The message about a repeated ID quotes it.
    std::unordered_map<std::string, std::string> _playerIDs;
    // Shared by all teams, as a pick ID must be unique in the whole league and not just within one
    // team.
    std::unordered_set<std::string> _pickIDs;
};

// Format and version are checked before any content, so a file of another kind is refused for that
// reason and not for some field further in. Teams come before the season, whose order and matches
// are given by team abbreviation.
LeagueFile Reader::Read(const json& root) {
    const JsonPath top;
    ExpectObject(root, top, {"format", "version", "name", "edited", "teams", "season"});
    const json& format = Member(root, top, "format");
    if (!format.is_string() || format.get<std::string>() != kFormat) {
        Fail({"format"}, fmt::format("must be \"{}\"", kFormat));
    }
    const json& version = Member(root, top, "version");
    if (!version.is_number_integer() || version.get<int64_t>() != kVersion) {
        Fail({"version"}, fmt::format("{} is no version this game reads (it reads {})",
                                      version.dump(), kVersion));
    }
    LeagueFile league;
    if (root.contains("name")) {
        league.name = Text(root["name"], {"name"}, kMostTeamNameBytes);
    }
    if (root.contains("edited")) {
        if (!root["edited"].is_boolean()) {
            Fail({"edited"}, "must be true or false");
        }
        league.edited = root["edited"].get<bool>();
    }
    const json& teams = Array(root, top, "teams");
    if (teams.size() < kLeastTeams || teams.size() > kMostTeams) {
        Fail({"teams"}, fmt::format("the league holds {} teams; a league has {} to {}",
                                    teams.size(), kLeastTeams, kMostTeams));
    }
    for (size_t i = 0; i < teams.size(); ++i) {
        league.teams.push_back(ReadTeam(teams[i], {"teams", std::to_string(i)}, i));
    }
    // The last team read is still noted here; left in place, it would be blamed for faults in the
    // season.
    _who.clear();
    const size_t withPicks = static_cast<size_t>(
        std::count_if(league.teams.begin(), league.teams.end(),
                      [](const TeamEntry& team) { return team.draftPicks.has_value(); }));
    // Build looks at the first team alone to decide whether picks are handed out to the whole
    // league, so a mixture would either leave some teams without picks or replace the ones that
    // were given.
    if (withPicks != 0 && withPicks != league.teams.size()) {
        const auto without =
            std::find_if(league.teams.begin(), league.teams.end(),
                         [](const TeamEntry& team) { return !team.draftPicks.has_value(); });
        // Names the first team without picks by its one-based number, to match the messages of
        // ReadTeam.
        _who = fmt::format("team {} \"{}\"", without - league.teams.begin() + 1, without->name);
        Fail({"teams", std::to_string(without - league.teams.begin()), "draftPicks"},
             "is missing: the picks are given for every team or for none");
    }
    if (root.contains("season")) {
        league.season = ReadSeason(root["season"], {"season"}, league.teams);
    }
    return league;
}

// The message prefix starts as the team's number and gains the name once that has been read, so a
// fault in the name itself can still be placed. The index is zero-based and is what the
// abbreviation table stores; messages show it plus one.
TeamEntry Reader::ReadTeam(const json& value, const JsonPath& path, size_t index) {
    _who = fmt::format("team {}", index + 1);
    ExpectObject(value, path,
                 {"name", "abbreviation", "colours", "logo", "players", "draftPicks"});
    TeamEntry team;
    team.name = Text(value, path, "name", kMostTeamNameBytes);
    _who = fmt::format("team {} \"{}\"", index + 1, team.name);
    team.abbreviation = Text(value, path, "abbreviation", 4);
    const JsonPath abbreviationPath = engine::JsonChild(path, "abbreviation");
    // The same rule as in ValidAbbreviation, which the writing side uses; the two must stay in
    // step or an exported league could not be read again. The upper limit of four comes from the
    // byte limit on the text above.
    const bool letters =
        team.abbreviation.size() >= 2 &&
        std::all_of(team.abbreviation.begin(), team.abbreviation.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        });
    if (!letters) {
        Fail(abbreviationPath,
             fmt::format("\"{}\" is no abbreviation (2 to 4 capital letters or digits)",
                         team.abbreviation));
    }
    // emplace leaves an existing entry alone, so on a repeat the iterator points to the team that
    // had the abbreviation first, which the message names.
    if (const auto [first, added] = _abbreviations.emplace(team.abbreviation, index); !added) {
        Fail(abbreviationPath, fmt::format("\"{}\" is the abbreviation of team {} already",
                                           team.abbreviation, first->second + 1));
    }
    const JsonPath colours = engine::JsonChild(path, "colours");
    const json& colourValue = Member(value, path, "colours");
    ExpectObject(colourValue, colours, {"primary", "secondary"});
    team.primaryColour = Colour(colourValue, colours, "primary");
    team.secondaryColour = Colour(colourValue, colours, "secondary");
    team.logo = Integer(value, path, "logo", 0, kLogoCount - 1);
    const json& players = Array(value, path, "players");
    const JsonPath playersPath = engine::JsonChild(path, "players");
    // An empty team is refused because Build divides by the number of players to get the team's
    // average rating.
    if (players.empty()) {
        Fail(playersPath, "the team has no players");
    }
    if (players.size() > kMostRosterPlayers) {
        Fail(playersPath, fmt::format("the team has {} players, more than the {} a roster may have",
                                      players.size(), kMostRosterPlayers));
    }
    // ReadPlayer appends the player's name to the prefix, so the team's part is kept apart, used
    // afresh for each player and put back for the draft picks.
    const std::string teamWho = _who;
    for (size_t i = 0; i < players.size(); ++i) {
        _who = fmt::format("{}, player {}", teamWho, i + 1);
        PlayerEntry player =
            ReadPlayer(players[i], engine::JsonChild(playersPath, std::to_string(i)));
        // Players without an ID are not compared with one another; MakePlayer gives each a random
        // one later.
        if (player.id) {
            const std::string where = fmt::format("{}, player {}", teamWho, i + 1);
            if (const auto [first, added] = _playerIDs.emplace(*player.id, where); !added) {
                Fail(engine::JsonChild(engine::JsonChild(playersPath, std::to_string(i)), "id"),
                     fmt::format("\"{}\" is {} already: a player plays for one team", *player.id,
                                 first->second));
            }
        }
        team.players.push_back(std::move(player));
    }
    _who = teamWho;
    if (value.contains("draftPicks")) {
        team.draftPicks = ReadPicks(value["draftPicks"], engine::JsonChild(path, "draftPicks"));
    }
    return team;
}

// Expects the prefix to name the team and the player's number already, and adds the player's name
// as soon as both parts are read. Optional fields that are absent leave the entry's initial values
// alone.
PlayerEntry Reader::ReadPlayer(const json& value, const JsonPath& path) {
    ExpectObject(value, path,
                 {"id", "firstName", "lastName", "age", "position", "potential", "skills",
                  "contract", "portrait", "minutes", "scouted", "startSeasonRating",
                  "tradingBlock"});
    PlayerEntry player;
    if (value.contains("id")) {
        player.id = Text(value["id"], engine::JsonChild(path, "id"), kMostIDBytes);
    }
    player.firstName = Text(value, path, "firstName", SquadCreator::kMostNameBytes);
    player.lastName = Text(value, path, "lastName", SquadCreator::kMostNameBytes);
    _who += fmt::format(" \"{} {}\"", player.firstName, player.lastName);
    player.age = Integer(value, path, "age", kYoungestAge, kOldestAge);

    const JsonPath positionPath = engine::JsonChild(path, "position");
    player.position = Text(Member(value, path, "position"), positionPath, 100);
    // Points into the config and is not owned here. Fail does not return, so past the check below
    // the pointer is not null and can tell which skills the player needs.
    const Position* position = _config.PositionConfig.GetPosition(player.position);
    if (position == nullptr) {
        std::string names;
        for (const Position& known : _config.PositionConfig.GetPositions()) {
            names += fmt::format("{}\"{}\"", names.empty() ? "" : ", ", known.GetPositionName());
        }
        Fail(positionPath, fmt::format("\"{}\" is no position (the positions are {})",
                                       player.position, names));
    }

    const JsonPath potentialPath = engine::JsonChild(path, "potential");
    const std::string potential = Text(Member(value, path, "potential"), potentialPath, 100);
    bool knownPotential = false;
    // Tries each value from Elite to Filler against its name, which needs these two to be the ends
    // of an unbroken run of numbers in the enum. A value added outside that run would not be
    // recognised.
    for (int p = PotentialValue(Potential::Elite); p <= PotentialValue(Potential::Filler); ++p) {
        if (PotentialName(static_cast<Potential>(p)) == potential) {
            player.potential = static_cast<Potential>(p);
            knownPotential = true;
        }
    }
    if (!knownPotential) {
        Fail(potentialPath,
             fmt::format("\"{}\" is no potential (Elite, WorldClass, Starter, Bench, Filler)",
                         potential));
    }

    const JsonPath skillsPath = engine::JsonChild(path, "skills");
    const json& skills = Member(value, path, "skills");
    if (!skills.is_object()) {
        Fail(skillsPath, "must be an object of skill ratings");
    }
    // First refuses the skills the position does not use, then the loop below demands each one it
    // does use. Together they make the file's skills match the position's exactly, and the entry
    // holds them in the position's order, whatever order the file has.
    for (const auto& entry : skills.items()) {
        const std::optional<Skill> skill = SkillFromName(entry.key());
        const auto& stats = position->GetPositionStats();
        if (!skill || std::none_of(stats.begin(), stats.end(), [&](const PositionStat& stat) {
                return stat.GetSkill() == *skill;
            })) {
            Fail(engine::JsonChild(skillsPath, entry.key()), "is no skill of the position");
        }
    }
    for (const PositionStat& stat : position->GetPositionStats()) {
        const std::string name(SkillName(stat.GetSkill()));
        player.skills.emplace_back(stat.GetSkill(),
                                   Integer(skills, skillsPath, name, kLowestRating, kHighestRating));
    }

    const JsonPath contractPath = engine::JsonChild(path, "contract");
    const json& contract = Member(value, path, "contract");
    ExpectObject(contract, contractPath, {"years", "salary"});
    player.contractYears = Integer(contract, contractPath, "years", 1, kLongestContract);
    player.salary = Integer(contract, contractPath, "salary", 0, kHighestSalary);

    if (value.contains("portrait")) {
        player.portrait = static_cast<int>(Integer(
            value["portrait"], engine::JsonChild(path, "portrait"), 0, kPlayerPortraitCount - 1));
    }
    if (value.contains("minutes")) {
        player.minutes = static_cast<int>(
            Integer(value["minutes"], engine::JsonChild(path, "minutes"), 0, kMinutesPerPosition));
    }
    if (value.contains("scouted")) {
        const json& scouted = value["scouted"];
        // Whole 0 and 1 are accepted as well as fractions. The range is checked on the double,
        // before the value is narrowed to float.
        if (!scouted.is_number() || scouted.get<double>() < 0.0 || scouted.get<double>() > 1.0) {
            Fail(engine::JsonChild(path, "scouted"), "must be a number from 0 to 1");
        }
        player.scouted = scouted.get<float>();
    }
    if (value.contains("startSeasonRating")) {
        player.startSeasonRating = static_cast<int>(
            Integer(value["startSeasonRating"], engine::JsonChild(path, "startSeasonRating"),
                    kLowestRating, kHighestRating));
    }
    if (value.contains("tradingBlock")) {
        if (!value["tradingBlock"].is_boolean()) {
            Fail(engine::JsonChild(path, "tradingBlock"), "must be true or false");
        }
        player.tradingBlock = value["tradingBlock"].get<bool>();
    }
    return player;
}

// An empty list is valid and differs from an absent one: it says that the team holds no picks,
// while absent picks for the whole league ask Build to hand them out.
std::vector<PickEntry> Reader::ReadPicks(const json& value, const JsonPath& path) {
    if (!value.is_array()) {
        Fail(path, "must be a list");
    }
    // A round holds a pick for every team, so a league of the most teams numbers up to its size.
    const int lastNumber = std::max(_config.PlayersPerDraftRound, static_cast<int>(kMostTeams));
    std::vector<PickEntry> picks;
    for (size_t i = 0; i < value.size(); ++i) {
        const JsonPath at = engine::JsonChild(path, std::to_string(i));
        ExpectObject(value[i], at, {"id", "round", "number"});
        PickEntry pick;
        if (value[i].contains("id")) {
            pick.id = Text(value[i]["id"], engine::JsonChild(at, "id"), kMostIDBytes);
            if (!_pickIDs.insert(*pick.id).second) {
                Fail(engine::JsonChild(at, "id"),
                     fmt::format("\"{}\" is the ID of another pick already", *pick.id));
            }
        }
        // The inner maximum keeps round 1 allowed even if the config has no draft rounds, as the
        // range 1 to 0 would refuse any number.
        pick.round = Integer(value[i], at, "round", 1, std::max(_config.DraftRounds, 1));
        pick.number = Integer(value[i], at, "number", 1, lastNumber);
        picks.push_back(std::move(pick));
    }
    return picks;
}

// Gives an answer only for teams already read. The result indexes the team list in the file's
// order, and later serves as the team ID as well.
int Reader::TeamIndex(const json& value, const JsonPath& path) const {
    if (!value.is_string()) {
        Fail(path, "must be a team's abbreviation");
    }
    const auto found = _abbreviations.find(value.get<std::string>());
    if (found == _abbreviations.end()) {
        Fail(path, fmt::format("{} is the abbreviation of no team", value.dump()));
    }
    return static_cast<int>(found->second);
}

SeasonEntry Reader::ReadSeason(const json& value, const JsonPath& path,
                               const std::vector<TeamEntry>& teams) {
    ExpectObject(value, path, {"number", "order", "schedule"});
    SeasonEntry season;
    // Seasons count from 1 in the file and from 0 in the game: a file's 1 becomes 0 here, and
    // WriteText adds the 1 again.
    season.number = Integer(value, path, "number", 1, 1'000'000) - 1;
    if (value.contains("order")) {
        const JsonPath orderPath = engine::JsonChild(path, "order");
        const json& order = value["order"];
        // The right length here and no repeats below together prove that each team appears exactly
        // once. With four teams, a list of four different known abbreviations can leave nobody
        // out.
        if (!order.is_array() || order.size() != teams.size()) {
            Fail(orderPath, fmt::format("must list each of the {} teams once", teams.size()));
        }
        std::vector<int> indices;
        std::set<int> seen;
        for (size_t i = 0; i < order.size(); ++i) {
            const JsonPath at = engine::JsonChild(orderPath, std::to_string(i));
            const int index = TeamIndex(order[i], at);
            if (!seen.insert(index).second) {
                Fail(at, fmt::format("{} is listed twice", order[i].dump()));
            }
            indices.push_back(index);
        }
        season.order = std::move(indices);
    }
    if (value.contains("schedule")) {
        const JsonPath schedulePath = engine::JsonChild(path, "schedule");
        const json& schedule = value["schedule"];
        if (!schedule.is_array()) {
            Fail(schedulePath, "must be a list");
        }
        if (schedule.size() > kMostScheduledMatches) {
            Fail(schedulePath, fmt::format("holds {} matches, more than {}", schedule.size(),
                                           kMostScheduledMatches));
        }
        std::set<std::pair<int, int>> teamWeeks;
        std::set<int> ids;
        size_t withID = 0;
        for (size_t i = 0; i < schedule.size(); ++i) {
            const JsonPath at = engine::JsonChild(schedulePath, std::to_string(i));
            ExpectObject(schedule[i], at, {"id", "week", "home", "away"});
            MatchEntry match;
            match.week = Integer(schedule[i], at, "week", 1, kLastWeek);
            match.home = TeamIndex(Member(schedule[i], at, "home"), engine::JsonChild(at, "home"));
            match.away = TeamIndex(Member(schedule[i], at, "away"), engine::JsonChild(at, "away"));
            // Has to come before the check of weeks, which would enter the same team twice and
            // report that it plays twice in the week instead of the real fault.
            if (match.home == match.away) {
                Fail(engine::JsonChild(at, "away"), "a team does not play itself");
            }
            for (const int team : {match.home, match.away}) {
                // Each pair of team and week may be entered once. If team 3 is at home in week 5
                // and then away in week 5, the second insertion fails and the match is refused.
                if (!teamWeeks.emplace(team, match.week).second) {
                    Fail(at, fmt::format("{} plays twice in week {}",
                                         teams[static_cast<size_t>(team)].abbreviation,
                                         match.week));
                }
            }
            if (schedule[i].contains("id")) {
                ++withID;
                match.id = static_cast<int>(
                    Integer(schedule[i]["id"], engine::JsonChild(at, "id"), 0, 1'000'000'000));
                if (!ids.insert(match.id).second) {
                    Fail(engine::JsonChild(at, "id"),
                         fmt::format("{} is the ID of another match already", match.id));
                }
            } else {
                // A match without an ID takes its position in the list, which is unique as long as
                // no match brings its own. The check after the loop refuses a mixture, in which a
                // written 0 could meet the 0 given to the first match.
                match.id = static_cast<int>(i);
            }
            season.schedule.push_back(match);
        }
        if (withID != 0 && withID != schedule.size()) {
            Fail(schedulePath, "either every match has an ID or none has");
        }
        // Weeks follow one another: the first week without a match ends the regular season.
        std::set<int> weeks;
        for (const MatchEntry& match : season.schedule) {
            weeks.insert(match.week);
        }
        // The set is sorted, holds each week once and starts no lower than 1, so its largest week
        // equals its size only if no week is left out. Weeks 1, 2 and 4 give a largest week of 4
        // but a size of 3, and are refused.
        if (!weeks.empty() && *weeks.rbegin() != static_cast<int>(weeks.size())) {
            Fail(schedulePath, "the weeks must run from 1 without a gap");
        }
    }
    return season;
}

}  // namespace

// Gives either a league or an error text. Faults in the JSON itself come back from the parser with
// their line, and faults in the content arrive as a Refusal, which does not leave this function.
LeagueFileRead ReadText(std::string_view text, const std::string& fileName, const Config& config) {
    LeagueFileRead read;
    json root;
    if (const std::optional<engine::JsonFault> fault = engine::ParseBoundedJson(text, root)) {
        read.error = fmt::format("{}, line {}: not a league file ({})", fileName, fault->line,
                                 fault->reason);
        return read;
    }
    try {
        Reader reader(text, fileName, config);
        read.league = reader.Read(root);
    } catch (const Refusal& refusal) {
        read.error = refusal.message;
        // Keeps the league empty beside an error, so a caller that looks at it finds no half-read
        // teams.
        read.league = {};
    }
    return read;
}

// The path serves as the file name in the messages too. The size limit applies while reading,
// before any parsing.
LeagueFileRead ReadFile(const std::string& path, const Config& config) {
    std::string error;
    const std::optional<std::string> text =
        engine::ReadBoundedFile(path, kMostFileBytes, error, engine::Links::Follow);
    if (!text) {
        LeagueFileRead read;
        // Prefers the reason given by the read and falls back on a general message, so that a
        // failure does not come back with an empty error text.
        read.error = error.empty() ? fmt::format("{}: the league file cannot be read", path)
                                   : error;
        return read;
    }
    return ReadText(*text, path, config);
}

// --- Writing ---

namespace {

// Written with its keys in the order a person would write them.
nlohmann::ordered_json PlayerJson(const PlayerEntry& player) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    // Left out when unset, so a file without player IDs stays without them, and each build gives
    // its players new ones.
    if (player.id) {
        out["id"] = *player.id;
    }
    out["firstName"] = player.firstName;
    out["lastName"] = player.lastName;
    out["age"] = player.age;
    out["position"] = player.position;
    out["potential"] = std::string(PotentialName(player.potential));
    nlohmann::ordered_json skills = nlohmann::ordered_json::object();
    for (const PlayerSkill& skill : player.skills) {
        skills[std::string(SkillName(skill.GetSkill()))] = skill.GetRatingForSkill();
    }
    out["skills"] = std::move(skills);
    out["contract"] = {{"years", player.contractYears}, {"salary", player.salary}};
    if (player.portrait) {
        out["portrait"] = *player.portrait;
    }
    // Zero minutes and zero scouting are left out. Reading then leaves the entry's initial value
    // in place, so those initial values have to be zero for a league to come back the same.
    if (player.minutes != 0) {
        out["minutes"] = player.minutes;
    }
    if (player.scouted != 0.0f) {
        // The float is widened to a double for the text, so 0.3 shows up as 0.30000001192092896;
        // narrowed again on reading, it gives the same float.
        out["scouted"] = player.scouted;
    }
    if (player.startSeasonRating) {
        out["startSeasonRating"] = *player.startSeasonRating;
    }
    if (player.tradingBlock) {
        out["tradingBlock"] = true;
    }
    return out;
}

}  // namespace

// Assembles the outer layout by hand so that each match and each player gets a line of its own;
// doubled braces in the format strings stand for single ones in the output. League and team names
// go through the JSON library, which escapes quotes and backslashes. The season stands before the
// teams in the text, which the reader allows because it works on the parsed document.
std::string WriteText(const LeagueFile& league) {
    std::string out = fmt::format("{{\n  \"format\": \"{}\",\n  \"version\": {},\n", kFormat,
                                  kVersion);
    if (!league.name.empty()) {
        out += fmt::format("  \"name\": {},\n", json(league.name).dump());
    }
    if (league.edited) {
        out += "  \"edited\": true,\n";
    }
    if (league.season) {
        const SeasonEntry& season = *league.season;
        out += fmt::format("  \"season\": {{\n    \"number\": {}", season.number + 1);
        if (season.order) {
            json order = json::array();
            for (const int index : *season.order) {
                // Order and matches hold indices and are written as abbreviations. The indices are
                // used unchecked, so they must lie within the team list, and the abbreviations
                // must be unique for the file to be read back correctly.
                order.push_back(league.teams[static_cast<size_t>(index)].abbreviation);
            }
            out += fmt::format(",\n    \"order\": {}", order.dump());
        }
        // An empty schedule is left out, which reads back as an empty schedule too.
        if (!season.schedule.empty()) {
            out += ",\n    \"schedule\": [";
            for (size_t i = 0; i < season.schedule.size(); ++i) {
                const MatchEntry& match = season.schedule[i];
                out += fmt::format(
                    "{}\n      {{\"id\": {}, \"week\": {}, \"home\": \"{}\", \"away\": \"{}\"}}",
                    i == 0 ? "" : ",", match.id, match.week,
                    league.teams[static_cast<size_t>(match.home)].abbreviation,
                    league.teams[static_cast<size_t>(match.away)].abbreviation);
            }
            out += "\n    ]";
        }
        out += "\n  },\n";
    }
    out += "  \"teams\": [";
    for (size_t t = 0; t < league.teams.size(); ++t) {
        const TeamEntry& team = league.teams[t];
        out += fmt::format(
            "{}\n    {{\n      \"name\": {},\n      \"abbreviation\": {},\n      \"colours\": "
            "{{\"primary\": \"{}\", \"secondary\": \"{}\"}},\n      \"logo\": {},\n",
            t == 0 ? "" : ",", json(team.name).dump(), json(team.abbreviation).dump(),
            team.primaryColour, team.secondaryColour, team.logo);
        // Tests whether the list is given, not whether it has picks: a team with none writes an
        // empty list, which the reader needs since picks are given for all teams or for none.
        if (team.draftPicks) {
            out += "      \"draftPicks\": [";
            for (size_t i = 0; i < team.draftPicks->size(); ++i) {
                const PickEntry& pick = (*team.draftPicks)[i];
                nlohmann::ordered_json entry = nlohmann::ordered_json::object();
                if (pick.id) {
                    entry["id"] = *pick.id;
                }
                entry["round"] = pick.round;
                entry["number"] = pick.number;
                out += fmt::format("{}{}", i == 0 ? "" : ", ", entry.dump());
            }
            out += "],\n";
        }
        out += "      \"players\": [";
        for (size_t i = 0; i < team.players.size(); ++i) {
            out += fmt::format("{}\n        {}", i == 0 ? "" : ",",
                               PlayerJson(team.players[i]).dump());
        }
        out += "\n      ]\n    }";
    }
    out += "\n  ]\n}\n";
    return out;
}

// --- From the game ---

namespace {

bool ValidAbbreviation(const std::string& text) {
    return text.size() >= 2 && text.size() <= 4 &&
           std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

// A team of the authored league has no abbreviation of its own: its initials are taken, made
// unique (a digit replaces the last letter) and long enough for a file.
std::string ChooseAbbreviation(const Team& team, std::set<std::string>& taken) {
    // The team's own abbreviation is used if it fits the file's rule. Otherwise the first three
    // letters or digits of the name are taken in capitals, so Calder Bay Badgers gives CAL; spaces
    // and non-ASCII letters are skipped.
    std::string candidate = team.GetTeamAbbreviation();
    if (!ValidAbbreviation(candidate)) {
        std::string letters;
        for (const char c : team.GetTeamName()) {
            const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if ((upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9')) {
                letters += upper;
            }
        }
        candidate = letters.substr(0, 3);
        // Fills up names with too few usable characters: a name with just a 7 gives 7X, and one
        // with none gives XX.
        while (candidate.size() < 2) {
            candidate += 'X';
        }
    }
    if (taken.insert(candidate).second) {
        return candidate;
    }
    const std::string stem = candidate.size() >= 4 ? candidate.substr(0, 3) : candidate;
    for (int n = 2; n < 1000; ++n) {
        const std::string digits = std::to_string(n);
        // Shortens the stem so that stem and number fit into four characters. If CAL is taken,
        // CAL2 to CAL9 are tried, then CA10 and so on, and C100 from a hundred on; ABCD starts
        // with ABC2.
        std::string numbered = stem.substr(0, std::min(stem.size(), 4 - digits.size())) + digits;
        if (numbered.size() >= 2 && taken.insert(numbered).second) {
            return numbered;
        }
    }
    return candidate;
}

// Colours for a team that has none: hues spread round the wheel, a dark second colour.
std::pair<std::string, std::string> DefaultColours(size_t index) {
    // 137 and 360 share no factor, so the hues repeat only after 360 teams. The first four teams
    // get 0, 137, 274 and 51.
    const int hue = static_cast<int>((index * 137) % 360);
    const auto channel = [hue](int offset, float light) {
        const float h = static_cast<float>((hue + offset) % 360) / 60.0f;
        // Full for a third of the circle around the value 3, falling to zero over a sixth on
        // either side. For hue 0 red sits at 0 and gives nothing, while green at 4 and blue at 2
        // are full, so the first team gets #00D8D8 and the dark #004C4C.
        const float x = std::max(0.0f, 1.0f - std::abs(std::fmod(h, 6.0f) - 3.0f) + 1.0f);
        return static_cast<int>(std::clamp(x, 0.0f, 1.0f) * 255.0f * light);
    };
    const auto colour = [&](float light) {
        return fmt::format("#{:02X}{:02X}{:02X}", channel(0, light), channel(240, light),
                           channel(120, light));
    };
    return {colour(0.85f), colour(0.3f)};
}

PlayerEntry FromPlayer(const Player& player) {
    PlayerEntry entry;
    entry.id = player.GetPlayerID();
    entry.firstName = player.GetFirstName();
    entry.lastName = player.GetLastName();
    entry.age = player.GetAge();
    entry.position = player.GetPosition();
    entry.potential = player.GetPotential();
    entry.skills = player.GetSkills();
    // The contract is asked for only if there is one; a player without one keeps the entry's
    // initial terms.
    if (player.HasContract()) {
        entry.contractYears = player.GetContract().GetYearsOnContract();
        entry.salary = player.GetContract().GetYearlySalary();
    }
    entry.portrait = player.GetPortraitID();
    entry.minutes = player.GetMinutes();
    entry.scouted = player.GetPercentageScouted();
    entry.startSeasonRating = player.GetStartSeasonRating();
    entry.tradingBlock = player.GetTradingBlockStatus();
    return entry;
}

// The fictional clubs of generated leagues: every place with every nickname, walked so that
// neighbours differ in both.
constexpr std::string_view kPlaces[] = {
    "Amberley", "Birchmoor", "Calder Bay", "Dovecote", "Elmstead", "Farrowdale", "Greyhaven",
    "Hartwell", "Islay Point", "Kingsmere", "Lindenfold", "Moorcastle", "Netherby", "Orrin Falls",
    "Pemberly Cross", "Ravensholm", "Sunderhill", "Tamberlake", "Underwood", "Westermarch"};
constexpr std::string_view kNicknames[] = {"Badgers", "Cormorants", "Drovers", "Falcons",
                                           "Lynxes", "Millers", "Pioneers", "Quarrymen",
                                           "Rooks", "Thunder", "Wardens"};

}  // namespace

// Makes entries only and leaves the game alone. Season and picks stay unset, so Build starts at
// season 0 and hands out the picks. The team count is taken as given, but the result can be read
// from a file only within the limits the reader sets.
LeagueFile Generate(size_t teamCount) {
    LeagueFile league;
    league.name = fmt::format("Generated league of {} teams", teamCount);
    const SquadCreator creator;
    std::set<std::string> taken;
    constexpr size_t kPlaceCount = std::size(kPlaces);
    constexpr size_t kNicknameCount = std::size(kNicknames);
    for (size_t i = 0; i < teamCount; ++i) {
        // Twenty places and eleven nicknames give 220 different names before one repeats. Team 0
        // is Amberley Badgers and team 1 Birchmoor Falcons; at team 20 the place starts over, but
        // i / kPlaceCount shifts the nickname, giving Amberley Pioneers. Changing the length of
        // either list can break this.
        const std::string name =
            fmt::format("{} {}", kPlaces[i % kPlaceCount], kNicknames[(i * 3 + i / kPlaceCount) %
                                                                      kNicknameCount]);
        const int rating = engine::Random::Range(50, 76);
        Team team(static_cast<int>(i), name);
        TeamEntry entry;
        entry.name = name;
        entry.abbreviation = ChooseAbbreviation(team, taken);
        std::tie(entry.primaryColour, entry.secondaryColour) = DefaultColours(i);
        entry.logo = static_cast<int>(i % kLogoCount);
        for (const PlayerPtr& player : creator.CreateSquad(static_cast<int>(i), rating)) {
            PlayerEntry generated = FromPlayer(*player);
            // What belongs to a played league is cleared: without an ID and a starting rating, the
            // player gets a new ID and the calculated rating when the league is built.
            generated.id.reset();
            generated.startSeasonRating.reset();
            generated.minutes = 0;
            generated.scouted = 0.0f;
            entry.players.push_back(std::move(generated));
        }
        league.teams.push_back(std::move(entry));
    }
    return league;
}

LeagueFile FromGame(GameContext& context) {
    LeagueSystem& league = context.League();
    GameManager& game = context.Game();
    LeagueFile file;
    // The list's order is the standings order, in which ties keep their places.
    const TeamList listOrder = league.GetTeams();
    // The file lists teams by ID, while the standings order is kept apart in the season. Build
    // numbers teams by their place in the file, so IDs 3, 7 and 9 come back as 0, 1 and 2, and the
    // map below translates the IDs the matches hold.
    TeamList byID = listOrder;
    std::stable_sort(byID.begin(), byID.end(), [](const TeamPtr& a, const TeamPtr& b) {
        return a->GetTeamID() < b->GetTeamID();
    });
    std::map<int, int> indexOfID;
    std::set<std::string> taken;
    // The abbreviations of teams that have a look are reserved first. Otherwise a team without one
    // could be given an abbreviation that a later team already uses, and the file would be refused
    // on reading.
    for (const TeamPtr& team : byID) {
        if (team->HasLook()) {
            taken.insert(team->GetTeamAbbreviation());
        }
    }
    for (size_t i = 0; i < byID.size(); ++i) {
        const Team& team = *byID[i];
        indexOfID[team.GetTeamID()] = static_cast<int>(i);
        TeamEntry entry;
        entry.name = team.GetTeamName();
        if (team.HasLook()) {
            entry.abbreviation = team.GetTeamAbbreviation();
            entry.primaryColour = team.GetPrimaryColour();
            entry.secondaryColour = team.GetSecondaryColour();
        } else {
            entry.abbreviation = ChooseAbbreviation(team, taken);
            std::tie(entry.primaryColour, entry.secondaryColour) = DefaultColours(i);
        }
        // The remainder of a negative number is negative in C++, so the count is added and the
        // remainder taken again: -1 becomes kLogoCount - 1, within the range the reader accepts.
        entry.logo = ((team.GetLogoNumber() % kLogoCount) + kLogoCount) % kLogoCount;
        for (const PlayerPtr& player : team.GetPlayersFromTeam()) {
            entry.players.push_back(FromPlayer(*player));
        }
        // Makes the list present even for a team without picks. This marks the picks as given, so
        // Build keeps the current holders instead of handing out new ones.
        entry.draftPicks.emplace();
        for (const DraftPickPtr& pick : team.GetDraftPicks()) {
            entry.draftPicks->push_back({pick->GetPickID(), pick->GetRound(), pick->GetPickNumber()});
        }
        file.teams.push_back(std::move(entry));
    }
    SeasonEntry season;
    season.number = game.GetCurrentSeason();
    const MatchList& matches = league.GetMatches();
    // Order and schedule are written only while the regular season has no played match, as the
    // file has no place for results. At any other time it carries just the season number beside
    // the teams.
    const bool unplayed =
        game.GetSeasonStage() == SeasonStage::RegularSeason &&
        std::none_of(matches.begin(), matches.end(),
                     [](const MatchPtr& match) { return match->GetMatchStatus(); });
    if (unplayed && !matches.empty()) {
        std::vector<int> order;
        for (const TeamPtr& team : listOrder) {
            order.push_back(indexOfID[team->GetTeamID()]);
        }
        season.order = std::move(order);
        for (const MatchPtr& match : matches) {
            // The matches' team IDs become indices in the file. Both teams must be in the league's
            // list, because the map's operator[] answers 0 for an ID it does not hold.
            season.schedule.push_back({match->GetMatchID(), match->GetWeek(),
                                       indexOfID[match->GetHomeTeamID()],
                                       indexOfID[match->GetAwayTeamID()]});
        }
    }
    file.season = std::move(season);
    file.edited = game.IsEditedLeague();
    return file;
}

// Returns an empty text on success and the reason otherwise. The whole file text is made in memory
// before anything is written to the path.
std::string Export(GameContext& context, const std::string& path) {
    const std::string text = WriteText(FromGame(context));
    std::string error;
    if (!engine::WriteWholeFileAtomically(path, text, error)) {
        return error.empty() ? fmt::format("{}: the league file cannot be written", path) : error;
    }
    return {};
}

// --- Into the game ---

namespace {

// Sets one field of a record by its saved name, as a load fills the record: the league file's
// records become the game's through the same fields a save holds.
template <class T>
class SetField {
public:
    SetField(std::string_view name, T value) : _name(name), _value(std::move(value)) {}
    template <class F>
    void operator()(std::string_view name, F& field) {
        // The value's type must be exactly the field's type. The test is made at compile time, so
        // for fields of another type the assignment is not even compiled; a matching name with a
        // different type sets nothing and raises no error.
        if constexpr (std::is_same_v<F, T>) {
            if (name == _name) {
                field = std::move(_value);
                _done = true;
            }
        }
    }
    bool Done() const { return _done; }

private:
    std::string_view _name;
    T _value;
    bool _done = false;
};

// Runs through the record's fields and sets the one with this name. T is deduced from the
// argument, so a caller must pass the exact type of the field, wrapped in an optional or a vector
// where the field is one.
template <class Record, class T>
void Set(Record& record, std::string_view name, T value) {
    SetField<T> setter(name, std::move(value));
    record.Fields(setter);
}

PlayerPtr MakePlayer(const PlayerEntry& entry, int teamID, int season) {
    auto player = std::make_shared<Player>();
    Set(*player, "_playerID", entry.id ? *entry.id : RandomIDGenerator::GenerateRandomID());
    Set(*player, "_teamID", teamID);
    Set(*player, "_firstName", entry.firstName);
    Set(*player, "_lastName", entry.lastName);
    Set(*player, "_position", entry.position);
    Set(*player, "_age", entry.age);
    Set(*player, "_potential", entry.potential);
    Set(*player, "_percentageScouted", entry.scouted);
    Set(*player, "_averageMinutes", entry.minutes);
    Set(*player, "_onTradingBlock", entry.tradingBlock);
    Set(*player, "_skills", entry.skills);
    // Starts the player's statistics with a single entry for the season being started and this
    // team.
    Set(*player, "_seasonStats", std::vector<PlayerSeason>{PlayerSeason(season, teamID)});
    Set(*player, "_contract",
        std::optional<Contract>(Contract::WithTerms(entry.salary, entry.contractYears)));
    Set(*player, "_portraitID",
        entry.portrait ? *entry.portrait : engine::Random::Range(0, kPlayerPortraitCount));
    // The rating works from the player's own state, so position and skills must be set by now. It
    // stands in for a starting rating the file does not give, and the trade value is calculated
    // last, on the completed player.
    const int rating = player->CalculateRatingForPosition();
    Set(*player, "_startSeasonRating", entry.startSeasonRating.value_or(rating));
    player->CalculateTradeValue();
    return player;
}

// The position the roster is shortest of against the starting team's needs.
const Position& ShortestPosition(const PlayerList& roster, const Config& config) {
    // Needs at least one position in the config, as the first is taken without a check; Build
    // tests this before calling.
    const std::vector<Position>& positions = config.PositionConfig.GetPositions();
    const Position* shortest = &positions.front();
    double fewest = 1e9;
    for (const Position& position : positions) {
        const auto held = static_cast<double>(
            std::count_if(roster.begin(), roster.end(), [&](const PlayerPtr& player) {
                return player->GetPosition() == position.GetPositionName();
            }));
        // Compares the players held with the places to fill: two for three places give 0.67 and
        // come before one for one place at 1.0. The maximum avoids dividing by zero for a position
        // without a starting place, and on a tie the earlier position in the config wins.
        const double share = held / std::max(1, position.GetAmountInStartingTeam());
        if (share < fewest) {
            fewest = share;
            shortest = &position;
        }
    }
    return *shortest;
}

}  // namespace

// Makes the game's objects without touching the running game. It uses the indices and player
// counts unchecked and so relies on entries that keep the reader's rules. Without a season in the
// file the league starts at season 0.
BuiltLeague Build(const LeagueFile& league, const Config& config) {
    const int season = league.season ? league.season->number : 0;
    const SquadCreator creator;
    TeamList teams;
    for (size_t i = 0; i < league.teams.size(); ++i) {
        const TeamEntry& entry = league.teams[i];
        // The index in the file becomes the team ID, which lets the matches below pass their team
        // indices on as IDs.
        const int id = static_cast<int>(i);
        PlayerList players;
        int ratings = 0;
        for (const PlayerEntry& player : entry.players) {
            players.push_back(MakePlayer(player, id, season));
            ratings += players.back()->GetRating();
        }
        // The average of the file's players, rounded down: 70, 71 and 73 give 214 / 3 = 71. It is
        // taken before the roster is filled up, so added players do not shift it, and it needs at
        // least one player.
        const int rating = ratings / static_cast<int>(players.size());
        // Fills a short roster with created players of the team's average level. The shortest
        // position is worked out again for each one, counting those just added, so they spread
        // over the positions.
        while (players.size() < kLeastRosterPlayers && !config.PositionConfig.GetPositions().empty()) {
            const PlayerPtr added =
                creator.CreatePlayer(PlayerKind::League, ShortestPosition(players, config), rating, id);
            // Replaces the created player's season entries, so that they start in this league's
            // season like those of the file's players.
            Set(*added, "_seasonStats", std::vector<PlayerSeason>{PlayerSeason(season, id)});
            players.push_back(added);
        }
        auto team = std::make_shared<Team>();
        Set(*team, "_teamID", id);
        Set(*team, "_teamName", entry.name);
        Set(*team, "_players", std::move(players));
        Set(*team, "_seed", id);
        team->SetLook(entry.abbreviation, entry.primaryColour, entry.secondaryColour, entry.logo);
        // Must come before the schedule is entered further down, which marks match weeks as taken
        // on the same teams.
        team->InitializeAvailableMatchdays();
        team->GetAverageTeamRating();
        if (entry.draftPicks) {
            std::vector<DraftPickPtr> picks;
            for (const PickEntry& given : *entry.draftPicks) {
                auto pick = std::make_shared<DraftPick>();
                Set(*pick, "_pickID", given.id ? *given.id : RandomIDGenerator::GenerateRandomID());
                Set(*pick, "_round", given.round);
                Set(*pick, "_pickNumber", given.number);
                // Comes after the round and the number are set, as it works from the pick's own
                // state.
                pick->CalculateTradeValue();
                picks.push_back(std::move(pick));
            }
            Set(*team, "_draftPicks", std::move(picks));
        }
        teams.push_back(std::move(team));
    }
    // The first team speaks for all, since the reader allows picks for every team or for none.
    if (!league.teams.empty() && !league.teams.front().draftPicks) {
        LeagueSystem::DistributeDraftPicks(teams);
    }
    MatchList schedule;
    if (league.season) {
        for (const MatchEntry& match : league.season->schedule) {
            schedule.push_back(std::make_shared<Match>(match.id, match.week, match.home, match.away));
            // Marks the week as taken for both teams. The index finds the right team only while
            // the list is still in the file's order.
            teams[static_cast<size_t>(match.home)]->AddMatchdayAsTaken(match.week);
            teams[static_cast<size_t>(match.away)]->AddMatchdayAsTaken(match.week);
        }
    }
    // Reordering comes last, since the lookups above go by index. Afterwards a team's place in the
    // list no longer equals its ID, but the matches refer to teams by ID and stay correct.
    if (league.season && league.season->order) {
        TeamList ordered;
        for (const int index : *league.season->order) {
            ordered.push_back(teams[static_cast<size_t>(index)]);
        }
        teams = std::move(ordered);
    }
    return {std::move(teams), std::move(schedule), season, league.edited};
}

// The league is built completely before the context is changed. Season number and edited mark are
// set before the teams and the schedule are handed over.
void Install(GameContext& context, const LeagueFile& league) {
    BuiltLeague built = Build(league, context.Configuration().GetCurrentConfig());
    context.Game().SetNewGameSeason(built.season);
    context.Game().SetEditedLeague(built.edited);
    context.League().SetTeamsFromLeagueFile(std::move(built.teams), std::move(built.schedule));
    // The class made at start-up belongs to no league: the file's league gets its own, made
    // after its players as a loaded league's is, so that a league exported from a save plays
    // on as the save does.
    context.Draft().RestoreAfterLoad(SeasonStage::RegularSeason, 0);
}

// Returns an empty text once the league is installed. If reading fails, it returns the reason
// before Install is reached, so the game in progress stays as it was.
std::string StartFromFile(GameContext& context, const std::string& path) {
    const LeagueFileRead read = ReadFile(path, context.Configuration().GetCurrentConfig());
    if (!read.Ok()) {
        return read.error;
    }
    Install(context, read.league);
    return {};
}

}  // namespace cw::league_file
