/*
 * Turns the JSON configuration text into a Config, refusing it with one message that names the
 * first fault. Load finds and reads the asset and hands its text to LoadFromText, which parses it
 * and lets ReadConfig walk the fields, going down through the position list, each position and its
 * stats. These steps share one problem string: while it is empty reading goes on, and once it is
 * set the remaining field reads do nothing. Results are built in local objects and moved to the
 * caller only on success, so a refused file leaves the caller's Config as it was. Two further
 * functions build configurations in code, without a file.
 */
#include "core/Config.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "engine/BoundedJson.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "season/BasketballScheduleGenerator.h"
#include "sim/BasketballMatchSimulator.h"

namespace cw {

namespace {

using nlohmann::json;

// Every key of the configuration file, in field order.
const std::set<std::string, std::less<>> kKnownKeys = {"SportsType",
                                                       "PositionConfig",
                                                       "ScheduleGenerator",
                                                       "MatchSimulator",
                                                       "AverageSquadSize",
                                                       "AverageAgeInLeague",
                                                       "LeagueFile",
                                                       "ItemFile",
                                                       "GamesPerTeamInRegularSeason",
                                                       "SalaryCap",
                                                       "MinimumSalary",
                                                       "BestOfAmountInPlayoffs",
                                                       "WeightedDraftLottery",
                                                       "DraftRounds",
                                                       "PlayersPerDraftRound",
                                                       "RookieSalaryScale",
                                                       "ContractLengthImpactOnTradeValue",
                                                       "DistributionOfPotential"};

// Reads the fields of one JSON object, remembering the first problem. `where` names the object
// in messages ("position 2", or empty for the top level).
class FieldReader {
public:
    // Keeps references to the object and the problem text, so both must outlive the reader. The
    // problem must be empty at the start, or every read is skipped. Readers for nested objects are
    // given the same string, which is how a fault deep in a position also stops the top-level
    // reader.
    FieldReader(const json& object, std::string where, std::string& problem)
        : _object(object), _where(std::move(where)), _problem(problem) {}

    // Returns null exactly when a problem is set, either earlier or by this missing key. Callers
    // can therefore test the problem alone and then dereference the pointer. A key that is present
    // with a JSON null is found, and is refused later by the type check of the calling method.
    const json* Find(const char* key) {
        if (!_problem.empty()) {
            return nullptr;
        }
        auto found = _object.find(key);
        if (found == _object.end()) {
            Fail(key, "is missing");
            return nullptr;
        }
        return &*found;
    }

    // Only the first problem is kept, so later checks may call this freely without hiding the
    // original cause. With an empty `where` the text is like: field "SalaryCap" is missing. In a
    // nested object it is like: PositionConfig: field "_positions" is missing.
    void Fail(std::string_view key, std::string_view what) {
        if (_problem.empty()) {
            _problem = _where.empty() ? fmt::format("field \"{}\" {}", key, what)
                                      : fmt::format("{}: field \"{}\" {}", _where, key, what);
        }
    }

    // Like the other typed reads, this leaves `out` untouched when the field is missing or
    // refused. A number written with a fraction, such as 82.0, is not an integer to the JSON
    // library and is refused.
    void Int(const char* key, int& out) {
        const json* value = Find(key);
        if (value == nullptr) {
            return;
        }
        if (!value->is_number_integer()) {
            Fail(key, "must be an integer");
            return;
        }
        // Read into 64 bits first so the range can be tested before narrowing: 3000000000 is above
        // 2147483647 and is refused instead of turning into some other int.
        const auto wide = value->get<int64_t>();
        if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
            Fail(key, "does not fit a 32-bit integer");
            return;
        }
        out = static_cast<int>(wide);
    }

    // Whole numbers are accepted too, so a weight may be written as 1 as well as 1.0.
    void Float(const char* key, float& out) {
        const json* value = Find(key);
        if (value == nullptr) {
            return;
        }
        if (!value->is_number()) {
            Fail(key, "must be a number");
            return;
        }
        out = value->get<float>();
    }

    // Takes only the JSON literals true and false; 0, 1 and "true" are refused.
    void Bool(const char* key, bool& out) {
        const json* value = Find(key);
        if (value == nullptr) {
            return;
        }
        if (!value->is_boolean()) {
            Fail(key, "must be true or false");
            return;
        }
        out = value->get<bool>();
    }

    void String(const char* key, std::string& out) {
        const json* value = Find(key);
        if (value == nullptr) {
            return;
        }
        // The type test has to come first, because get_ref throws on a value that is not a string.
        if (!value->is_string() || value->get_ref<const std::string&>().empty()) {
            Fail(key, "must be a non-empty text");
            return;
        }
        out = value->get<std::string>();
    }

    // A sport by name ("Basketball") or by number.
    void Sport(const char* key, SportsType& out) {
        const json* value = Find(key);
        if (value == nullptr) {
            return;
        }
        // An unknown name or an out-of-range number does not return here but falls through to the
        // shared Fail below, as do values of other types. Numbers run from 0 to one less than the
        // count of sport names, which keeps the cast to the enum within the named sports.
        if (value->is_string()) {
            if (auto sport = SportsTypeFromName(value->get_ref<const std::string&>())) {
                out = *sport;
                return;
            }
        } else if (value->is_number_integer()) {
            const auto number = value->get<int64_t>();
            if (number >= 0 && number < static_cast<int64_t>(kSportsTypeNames.size())) {
                out = static_cast<SportsType>(number);
                return;
            }
        }
        Fail(key, "must name a sport (Basketball, Baseball, IceHockey or Football)");
    }

    // The curve parser's own message is embedded in the problem. What it leaves in `out` after a
    // failure does not matter, since ReadConfig then drops the whole Config it was filling.
    void CurveField(const char* key, engine::Curve& out) {
        const json* value = Find(key);
        if (value == nullptr) {
            return;
        }
        std::string curveError;
        if (!engine::Curve::FromJson(*value, out, curveError)) {
            Fail(key, fmt::format("is not a curve: {}", curveError));
        }
    }

private:
    const json& _object;
    std::string _where;
    std::string& _problem;
};

// Reads one skill and its weight. `out` is assigned only after both fields have passed.
bool ReadPositionStat(const json& entry, const std::string& where, PositionStat& out,
                      std::string& problem) {
    if (!entry.is_object()) {
        problem = where + " must be an object";
        return false;
    }
    FieldReader reader(entry, where, problem);
    // The starting value never reaches a result by default: if the name is missing or wrong, the
    // problem is set and the function returns before `out` is built.
    Skill skill = Skill::Speed;
    if (const json* name = reader.Find("_skillName")) {
        if (name->is_string()) {
            if (auto found = SkillFromName(name->get_ref<const std::string&>())) {
                skill = *found;
            } else {
                reader.Fail("_skillName", fmt::format("names no skill: \"{}\"",
                                                      name->get_ref<const std::string&>()));
            }
        } else if (name->is_number_integer() && name->get<int64_t>() >= 0 &&
                   name->get<int64_t>() < kSkillCount) {
            // The range test above comes before this cast, so only numbers from 0 to kSkillCount -
            // 1 become a Skill.
            skill = static_cast<Skill>(name->get<int>());
        } else {
            reader.Fail("_skillName", "must name a skill");
        }
    }
    float weight = 0.0f;
    reader.Float("_skillWeightForPosition", weight);
    if (problem.empty() && weight < 0.0f) {
        reader.Fail("_skillWeightForPosition", "must not be negative");
    }
    if (!problem.empty()) {
        return false;
    }
    out = PositionStat(skill, weight);
    return true;
}

// Reads one position with its list of stats, stopping at the first bad stat. An amount of 0 and an
// empty stats list are both accepted here; only a negative amount is refused.
bool ReadPosition(const json& entry, const std::string& where, Position& out,
                  std::string& problem) {
    if (!entry.is_object()) {
        problem = where + " must be an object";
        return false;
    }
    FieldReader reader(entry, where, problem);
    std::string name;
    int amount = 0;
    reader.String("_positionName", name);
    reader.Int("_amountInStartingTeam", amount);
    if (problem.empty() && amount < 0) {
        reader.Fail("_amountInStartingTeam", "must not be negative");
    }
    // This pointer is null only if a problem is set, so the return just below is what makes the
    // later dereference valid.
    const json* statsJson = reader.Find("_positionStats");
    if (!problem.empty()) {
        return false;
    }
    if (!statsJson->is_array()) {
        reader.Fail("_positionStats", "must be a list");
        return false;
    }
    std::vector<PositionStat> stats;
    for (size_t i = 0; i < statsJson->size(); ++i) {
        PositionStat stat;
        // Counts from 1 for the reader of the message and adds the position's name, giving for
        // example: PositionConfig, position 2 ("Center"), stat 3. The name is moved away only
        // after this loop, so it is still whole here.
        const std::string statWhere = fmt::format("{} (\"{}\"), stat {}", where, name, i + 1);
        if (!ReadPositionStat((*statsJson)[i], statWhere, stat, problem)) {
            return false;
        }
        stats.push_back(stat);
    }
    out = Position(std::move(name), amount, std::move(stats));
    return true;
}

// Reads the sport and the positions, keeping their file order. Unlike a position's stats, the list
// of positions may not be empty.
bool ReadPositionConfig(const json& value, PositionConfig& out, std::string& problem) {
    if (!value.is_object()) {
        problem = "field \"PositionConfig\" must be an object";
        return false;
    }
    FieldReader reader(value, "PositionConfig", problem);
    SportsType sport = SportsType::Basketball;
    reader.Sport("_sportsType", sport);
    const json* positionsJson = reader.Find("_positions");
    if (!problem.empty()) {
        return false;
    }
    if (!positionsJson->is_array() || positionsJson->empty()) {
        reader.Fail("_positions", "must be a non-empty list");
        return false;
    }
    std::vector<Position> positions;
    std::set<std::string, std::less<>> names;
    for (size_t i = 0; i < positionsJson->size(); ++i) {
        Position position;
        const std::string where = fmt::format("PositionConfig, position {}", i + 1);
        if (!ReadPosition((*positionsJson)[i], where, position, problem)) {
            return false;
        }
        // insert reports false in `second` when the name is already in the set. The test comes
        // before the move into the list because both it and the message still need the position's
        // name.
        if (!names.insert(position.GetPositionName()).second) {
            problem =
                fmt::format("{}: the name \"{}\" is used twice", where, position.GetPositionName());
            return false;
        }
        positions.push_back(std::move(position));
    }
    out = PositionConfig(sport, std::move(positions));
    return true;
}

// The values the game's arithmetic relies on.
void CheckValues(const Config& config, FieldReader& reader) {
    // Each test runs even after one has failed, but Fail keeps the first, so the order here
    // decides which fault is reported when several values are bad.
    if (config.GamesPerTeamInRegularSeason < 1) {
        reader.Fail("GamesPerTeamInRegularSeason", "must be at least 1");
    }
    // An odd length gives every series a majority: a best of 7 is won with 4 games, while a best
    // of 6 could end 3 to 3. The test for less than 1 also catches negative odd numbers.
    if (config.BestOfAmountInPlayoffs < 1 || config.BestOfAmountInPlayoffs % 2 == 0) {
        reader.Fail("BestOfAmountInPlayoffs", "must be odd and at least 1");
    }
    if (config.DraftRounds < 0) {
        reader.Fail("DraftRounds", "must not be negative");
    }
    if (config.PlayersPerDraftRound < 0) {
        reader.Fail("PlayersPerDraftRound", "must not be negative");
    }
    if (config.SalaryCap < 0) {
        reader.Fail("SalaryCap", "must not be negative");
    }
    if (config.MinimumSalary < 0) {
        reader.Fail("MinimumSalary", "must not be negative");
    }
}

// Authoring slips that the game survives: reported, not refused.
void WarnAboutOddities(const json& root, const Config& config, const std::string& sourceName) {
    // Only top-level keys are compared with the known ones. A misspelt required key does not get
    // this far, as it has already failed the load as missing.
    for (const auto& item : root.items()) {
        if (!kKnownKeys.contains(item.key())) {
            engine::Log::Warning(
                fmt::format("{}: unknown field \"{}\" is ignored", sourceName, item.key()));
        }
    }
    for (Position position : config.PositionConfig.GetPositions()) {
        const float total = position.GetTotalOfWeights();
        // The tolerance allows for rounding in float sums: a total of 0.9995 passes silently,
        // while 0.9 is logged.
        if (std::fabs(total - 1.0f) > 0.001f) {
            engine::Log::Warning(fmt::format("{}: the weights of \"{}\" add up to {} instead of 1",
                                             sourceName, position.GetPositionName(), total));
        }
    }
}

// Fills a local Config field by field and moves it to `out` at the end. `problem` must be empty on
// entry. No test is needed after each read, because the first fault turns the rest into no-ops and
// the final check catches it.
bool ReadConfig(const json& root, Config& out, std::string& problem) {
    if (!root.is_object()) {
        problem = "the configuration must be a JSON object";
        return false;
    }
    Config config;
    FieldReader reader(root, "", problem);
    reader.Sport("SportsType", config.SportsType);
    if (const json* positions = reader.Find("PositionConfig")) {
        // The returned bool can be ignored: a failure also sets `problem`, which is tested below.
        ReadPositionConfig(*positions, config.PositionConfig, problem);
    }
    // The generator and the simulator are named by their sport; the objects themselves are
    // plugged in by the code that knows them, so only the names are checked here.
    SportsType generatorSport = SportsType::Basketball;
    // The basketball start value of both sports is not a fallback for a missing field, since a
    // missing field sets the problem and neither object is then made.
    SportsType simulatorSport = SportsType::Basketball;
    reader.Sport("ScheduleGenerator", generatorSport);
    reader.Sport("MatchSimulator", simulatorSport);
    reader.Int("AverageSquadSize", config.AverageSquadSize);
    reader.Int("AverageAgeInLeague", config.AverageAgeInLeague);
    reader.String("LeagueFile", config.LeagueFile);
    reader.String("ItemFile", config.ItemFile);
    reader.Int("GamesPerTeamInRegularSeason", config.GamesPerTeamInRegularSeason);
    reader.Int("SalaryCap", config.SalaryCap);
    reader.Int("MinimumSalary", config.MinimumSalary);
    reader.Int("BestOfAmountInPlayoffs", config.BestOfAmountInPlayoffs);
    reader.Bool("WeightedDraftLottery", config.WeightedDraftLottery);
    reader.Int("DraftRounds", config.DraftRounds);
    reader.Int("PlayersPerDraftRound", config.PlayersPerDraftRound);
    reader.CurveField("RookieSalaryScale", config.RookieSalaryScale);
    reader.CurveField("ContractLengthImpactOnTradeValue", config.ContractLengthImpactOnTradeValue);
    reader.CurveField("DistributionOfPotential", config.DistributionOfPotential);
    if (problem.empty()) {
        CheckValues(config, reader);
    }
    // Only basketball has a generator and a simulator; the simulator's authored values come from
    // their own asset, whose faults fail the whole load.
    if (problem.empty() && generatorSport == SportsType::Basketball) {
        // For another sport the load still succeeds, but the member stays as a default-constructed
        // Config has it, and the caller has to supply one. The same holds for the simulator below.
        config.ScheduleGenerator = std::make_shared<BasketballScheduleGenerator>();
    }
    if (problem.empty() && simulatorSport == SportsType::Basketball) {
        // Comes last so that the simulator's asset is read only for a configuration that has
        // passed its own checks, and before the final test of `problem`, which picks up a fault
        // reported here.
        config.MatchSimulator = BasketballMatchSimulator::FromAsset(problem);
    }
    if (!problem.empty()) {
        return false;
    }
    out = std::move(config);
    return true;
}

}  // namespace

// Parses, reads, then warns. `sourceName` only labels messages and need not be a real file.
// `error` is written only on failure and is not cleared on success, so go by the returned bool.
bool Config::LoadFromText(std::string_view text, const std::string& sourceName, Config& out,
                          std::string& error) {
    json root;
    // A syntax fault carries a line, as in name:12: not valid JSON. Faults in the fields found
    // later carry only the source name and the field.
    if (const std::optional<engine::JsonFault> fault = engine::ParseBoundedJson(text, root)) {
        error = fmt::format("{}:{}: not valid JSON ({})", sourceName, fault->line, fault->reason);
        return false;
    }
    std::string problem;
    Config loaded;
    if (!ReadConfig(root, loaded, problem)) {
        error = fmt::format("{}: {}", sourceName, problem);
        return false;
    }
    // Warnings are logged only for a configuration that was accepted, so a refused file yields its
    // one error without extra noise.
    WarnAboutOddities(root, loaded, sourceName);
    out = std::move(loaded);
    return true;
}

// Resolving the path first lets a missing asset be told apart from one that exists but cannot be
// read. The resolved file, not the resource path, is then used as the source name in later
// messages.
bool Config::Load(const std::string& resourcePath, Config& out, std::string& error) {
    const auto file = engine::Resources::Resolve(resourcePath);
    if (!file) {
        error = fmt::format("{}: no configuration asset under {}", resourcePath,
                            engine::Resources::Root());
        return false;
    }
    std::string readError;
    const auto text = engine::Resources::LoadText(resourcePath, readError);
    if (!text) {
        // The loader's own reason is preferred; the general text only makes sure that a failure
        // never returns an empty error.
        error = readError.empty() ? fmt::format("{}: the file cannot be read", *file) : readError;
        return false;
    }
    return LoadFromText(*text, *file, out, error);
}

// Builds a configuration around the given positions with fixed values for the rest. It goes
// through none of the file checks, so values changed here must keep the same rules by hand, such
// as an odd playoff length. No schedule generator or match simulator is set.
Config Config::WithPositions(cw::PositionConfig positions) {
    Config config;
    // The sport must be read before the next line moves `positions` away.
    config.SportsType = positions.GetSportsType();
    config.PositionConfig = std::move(positions);
    config.AverageSquadSize = 15;
    config.AverageAgeInLeague = 28;
    config.LeagueFile = "Data/league";
    config.ItemFile = "Data/items";
    config.GamesPerTeamInRegularSeason = 82;
    config.SalaryCap = 120000000;
    config.MinimumSalary = 1000000;
    config.BestOfAmountInPlayoffs = 7;
    config.WeightedDraftLottery = false;
    config.DraftRounds = 2;
    config.PlayersPerDraftRound = 30;
    // In this curve and the two below, the first number of each pair rises from 0 to 1 along the
    // list; keep that order when adding points.
    config.RookieSalaryScale = engine::Curve({{0.0f, 0.45f},
                                              {0.1f, 0.34f},
                                              {0.33f, 0.22f},
                                              {0.67f, 0.15f},
                                              {0.97f, 0.12f},
                                              {1.0f, 0.1f}});
    config.ContractLengthImpactOnTradeValue = engine::Curve({{0.0f, 1.0f}, {1.0f, 0.5f}});
    config.DistributionOfPotential = engine::Curve({{0.0f, 0.17f},
                                                    {0.4f, 0.17f},
                                                    {0.44f, 0.23f},
                                                    {0.5f, 0.23f},
                                                    {0.52f, 0.3f},
                                                    {0.595f, 0.3f},
                                                    {0.6f, 0.12f},
                                                    {0.655f, 0.06f},
                                                    {0.665f, 0.02f},
                                                    {1.0f, 0.0f}});
    return config;
}

// The amount applies to each of the five positions, not to the team: 1 gives five starters and 2
// gives ten.
cw::PositionConfig Config::UniformBasketballPositions(int amountInStartingTeam) {
    std::vector<Position> positions;
    for (const char* name :
         {"Point Guard", "Shooting Guard", "Small Forward", "Power Forward", "Center"}) {
        positions.push_back(Position::Uniform(name, amountInStartingTeam));
    }
    return cw::PositionConfig(cw::SportsType::Basketball, std::move(positions));
}

}  // namespace cw
