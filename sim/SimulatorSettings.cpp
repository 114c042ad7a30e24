/*
 * Loads the simulator's settings from JSON and refuses a document with missing, unknown or
 * out-of-range values. Load fetches the text and passes it to LoadFromText, which parses it and
 * lets a SettingsReader check and copy the values. Each check returns false on a problem, which
 * ends the reading and leaves a message tied to a place in the document. The values gather in a
 * local record that reaches the caller only after all checks have passed.
 */
#include "sim/SimulatorSettings.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/AuthoredJson.h"
#include "engine/Resources.h"

namespace cw {

namespace {

using Json = nlohmann::json;
using engine::JsonPath;

constexpr std::string_view kScoringRateKey = "_scoringRate";
constexpr std::string_view kNextMovesKey = "_nextMoves";
// This key and the next belong to the entries of the moves list, not to the top level.
constexpr std::string_view kMoveKey = "_move";
constexpr std::string_view kCurveKey = "_occurencePerSecond";

using RateMember = SuccessRate SimulatorSettings::*;
// Pairs each rate's key with the member it fills. CheckKnownKeys and ReadRates both walk this
// table, so a new row makes its key both accepted and required. The array size must grow with the
// rows; a size larger than the list would leave an empty key with a null member pointer.
constexpr std::array<std::pair<std::string_view, RateMember>, 8> kRateKeys = {{
    {"_passSuccessRate", &SimulatorSettings::passSuccessRate},
    {"_twoPointSuccessRate", &SimulatorSettings::twoPointSuccessRate},
    {"_threePointSuccessRate", &SimulatorSettings::threePointSuccessRate},
    {"_dunkSuccessRate", &SimulatorSettings::dunkSuccessRate},
    {"_layupSuccessRate", &SimulatorSettings::layupSuccessRate},
    {"_dribbleSuccessRate", &SimulatorSettings::dribbleSuccessRate},
    {"_blockSuccessRate", &SimulatorSettings::blockSuccessRate},
    {"_stealSuccessRate", &SimulatorSettings::stealSuccessRate},
}};

// Joins the accepted names for the error message about an unknown move.
std::string MoveNameList() {
    std::string names;
    for (std::string_view name : kMoveNames) {
        names += (names.empty() ? "" : ", ") + std::string(name);
    }
    return names;
}

// Checks one settings document and fills a settings record from it. The first problem found is
// kept with the line of the value it concerns.
class SettingsReader {
public:
    // Neither argument is copied, so the text and the source name must outlive the reader.
    SettingsReader(std::string_view text, const std::string& sourceName)
        : _text(text), _sourceName(sourceName) {}

    // Meaningful once Read has returned false; empty until a check fails.
    const std::string& Error() const { return _error; }

    bool Read(const Json& root, SimulatorSettings& settings) {
        if (!root.is_object()) {
            return Fail({}, "the settings must be a JSON object");
        }
        // The chain stops at the first step that fails. Unknown keys are checked first, so a
        // misspelt required key is reported as unknown, at its own line, and not as missing from
        // the document.
        return CheckKnownKeys(root) && ReadScoringRate(root, settings) &&
               ReadRates(root, settings) && ReadMoves(root, settings);
    }

private:
    // Returns false in every case, so a check can record its problem and leave in one statement.
    bool Fail(const JsonPath& path, const std::string& problem) {
        _error = engine::AuthoredValueError(_text, _sourceName, path, problem);
        return false;
    }

    // An unknown key is most likely a misspelt one, whose value would otherwise be ignored.
    bool CheckKnownKeys(const Json& root) {
        for (const auto& [key, value] : root.items()) {
            // The lambda captures the key under a new name because capturing a structured binding
            // directly is not allowed before C++20.
            const bool known =
                key == kScoringRateKey || key == kNextMovesKey ||
                std::any_of(kRateKeys.begin(), kRateKeys.end(),
                            [&name = key](const auto& rate) { return rate.first == name; });
            if (!known) {
                return Fail({key}, "unknown setting");
            }
        }
        return true;
    }

    // Returns a pointer into the document, valid while that document lives, or null after
    // recording the error. The error points at the enclosing object, since an absent key has no
    // line of its own.
    const Json* Require(const Json& object, const JsonPath& objectPath, std::string_view key) {
        const auto found = object.find(key);
        if (found == object.end()) {
            Fail(objectPath, fmt::format("missing \"{}\"", key));
            return nullptr;
        }
        return &*found;
    }

    bool ReadScoringRate(const Json& root, SimulatorSettings& settings) {
        const Json* value = Require(root, {}, kScoringRateKey);
        if (value == nullptr) {
            return false;
        }
        // The type is tested first because get would throw on a string. Finiteness is tested on
        // the float, so a number such as 1e39, which is valid JSON but too large for a float, is
        // refused.
        if (!value->is_number() || !std::isfinite(value->get<float>())) {
            return Fail({std::string(kScoringRateKey)}, "must be a number");
        }
        settings.scoringRate = value->get<float>();
        return true;
    }

    bool ReadRates(const Json& root, SimulatorSettings& settings) {
        for (const auto& [key, member] : kRateKeys) {
            const Json* value = Require(root, {}, key);
            // The member pointer selects the field that belongs to this key, so one loop fills all
            // the rates.
            if (value == nullptr || !ReadRate(*value, {std::string(key)}, settings.*member)) {
                return false;
            }
        }
        return true;
    }

    bool ReadRate(const Json& value, const JsonPath& path, SuccessRate& rate) {
        // The size is tested before the elements are indexed, because reading past the end of a
        // const JSON array is undefined.
        if (!value.is_array() || value.size() != 2 || !value[0].is_number() ||
            !value[1].is_number()) {
            return Fail(path, "must be a pair of chances [at skill 0, at full skill]");
        }
        for (size_t i = 0; i < 2; ++i) {
            const float chance = value[i].get<float>();
            // Both bounds are allowed. The negated form also rejects NaN, for which every
            // comparison is false. A chance written as a percentage, such as 45, fails here, and
            // the index in the path points the error at that element.
            if (!(chance >= 0.0f && chance <= 1.0f)) {
                return Fail(engine::JsonChild(path, std::to_string(i)),
                            "a chance must lie between 0 and 1");
            }
        }
        // [0.3, 0.6] becomes x = 0.3 and y = 0.6. The two are not compared, so a chance may also
        // fall with skill.
        rate = {value[0].get<float>(), value[1].get<float>()};
        return true;
    }

    bool ReadMoves(const Json& root, SimulatorSettings& settings) {
        const JsonPath path{std::string(kNextMovesKey)};
        const Json* moves = Require(root, {}, kNextMovesKey);
        if (moves == nullptr) {
            return false;
        }
        if (!moves->is_array()) {
            return Fail(path, "must be a list of moves");
        }
        // Moves are appended one by one, so any already in the record must go first. An empty list
        // is accepted, and the same move may appear in several entries.
        settings.nextMoves.clear();
        for (size_t i = 0; i < moves->size(); ++i) {
            NextMove move;
            if (!ReadMove((*moves)[i], engine::JsonChild(path, std::to_string(i)), move)) {
                return false;
            }
            settings.nextMoves.push_back(std::move(move));
        }
        return true;
    }

    bool ReadMove(const Json& entry, const JsonPath& path, NextMove& out) {
        if (!entry.is_object()) {
            return Fail(path,
                        "a move must be an object with \"_move\" and \"_occurencePerSecond\"");
        }
        // Runs before the required keys are looked up, so a misspelt key is named as such.
        for (const auto& [key, value] : entry.items()) {
            if (key != kMoveKey && key != kCurveKey) {
                return Fail(engine::JsonChild(path, key), "unknown setting");
            }
        }
        const Json* name = Require(entry, path, kMoveKey);
        const Json* curveJson = Require(entry, path, kCurveKey);
        if (name == nullptr || curveJson == nullptr) {
            return false;
        }
        // A value that is not a string takes the same path as an unknown name, so one message
        // covers both. The match is exact: "Dunk" is accepted, "dunk" is not.
        const std::optional<Move> move =
            name->is_string() ? MoveFromName(name->get<std::string>()) : std::nullopt;
        if (!move) {
            // dump writes the value as JSON, so it works for any type: a number appears bare and a
            // string in quotes.
            return Fail(
                engine::JsonChild(path, kMoveKey),
                fmt::format("unknown move {} (expected one of {})", name->dump(), MoveNameList()));
        }
        engine::Curve curve;
        if (!ReadCurve(*curveJson, engine::JsonChild(path, kCurveKey), curve)) {
            return false;
        }
        out = NextMove(*move, std::move(curve));
        return true;
    }

    // The weights are summed and walked through when a move is drawn, so a negative weight would
    // make some moves unreachable and others more likely than authored.
    bool ReadCurve(const Json& value, const JsonPath& path, engine::Curve& curve) {
        std::string problem;
        // FromJson must succeed before the loop below, which indexes every key as a [time, value]
        // pair without testing its shape again.
        if (!engine::Curve::FromJson(value, curve, problem)) {
            return Fail(path, problem);
        }
        if (curve.Empty()) {
            return Fail(path, "a curve needs at least one [time, value] key");
        }
        // Walks the JSON and not the finished curve, so that the index leads the error to the
        // offending key. A weight of 0 is allowed, and a time may be negative.
        for (size_t i = 0; i < value.size(); ++i) {
            const float time = value[i][0].get<float>();
            const float weight = value[i][1].get<float>();
            if (!std::isfinite(time) || !std::isfinite(weight) || weight < 0.0f) {
                return Fail(engine::JsonChild(path, std::to_string(i)),
                            "a weight must be a finite number of at least 0");
            }
        }
        return true;
    }

    std::string_view _text;
    const std::string& _sourceName;
    std::string _error;
};

}  // namespace

bool SimulatorSettings::LoadFromText(std::string_view text, const std::string& sourceName,
                                     SimulatorSettings& out, std::string& error) {
    Json root;
    if (!engine::ParseAuthoredJson(text, sourceName, root, error)) {
        return false;
    }
    SettingsReader reader(text, sourceName);
    // A fresh record, not the caller's, takes the values, because a failure halfway through would
    // leave it partly filled.
    SimulatorSettings settings;
    if (!reader.Read(root, settings)) {
        error = reader.Error();
        return false;
    }
    out = std::move(settings);
    return true;
}

bool SimulatorSettings::Load(const std::string& resourcePath, SimulatorSettings& out,
                             std::string& error) {
    std::string file;
    const std::optional<std::string> text =
        engine::ReadAuthoredAsset(resourcePath, "simulator settings", file, error);
    // Without a text the parse is skipped and the error from reading the asset stands. Otherwise
    // the file variable handed to the asset reader serves as the source name in messages.
    return text && LoadFromText(*text, file, out, error);
}

}  // namespace cw
