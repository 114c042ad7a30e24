/*
 * Reads typed values out of a JSON object. Each getter asks Find for the key: an absent key gives
 * the default silently, a fitting value is returned, and a refused one goes through WrongType,
 * which logs a warning and gives the default. Text is not parsed as a number, and a number is not
 * read as true or false.
 */
#include "services/RemoteConfigService.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/Log.h"

namespace cw {

namespace {

// A value of the wrong type is an authoring slip in the remote console; the game goes on with
// the default, and the log says which key to fix.
template <class T>
T WrongType(std::string_view key, std::string_view wanted, T defaultValue) {
    engine::Log::Warning(
        fmt::format("Remote configuration key \"{}\" is not {}; the default is used", key, wanted));
    return defaultValue;
}

}  // namespace

// The pointer refers into _config, so it must not outlive a change to that object.
const nlohmann::json* RemoteConfigValues::Find(std::string_view key) const {
    auto found = _config.find(key);
    return found == _config.end() ? nullptr : &*found;
}

bool RemoteConfigValues::HasKey(std::string_view key) const {
    // A key holding JSON null counts as present, though the typed getters refuse its value.
    return Find(key) != nullptr;
}

int RemoteConfigValues::GetInt(std::string_view key, int defaultValue) const {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) {
        return defaultValue;
    }
    if (value->is_number_integer()) {
        // Read as 64 bits so the range is checked before narrowing: 3000000000 is above 2147483647
        // and gives the default. A value written as 78.0 is a floating-point number in JSON terms
        // and does not get this far.
        const auto number = value->get<int64_t>();
        if (number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
    }
    return WrongType(key, "an integer in range", defaultValue);
}

float RemoteConfigValues::GetFloat(std::string_view key, float defaultValue) const {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) {
        return defaultValue;
    }
    if (value->is_number()) {
        const auto number = static_cast<float>(value->get<double>());
        // Integers are accepted too. The check follows the narrowing because 1e39 is finite as a
        // double but infinite as an IEEE float.
        if (std::isfinite(number)) {
            return number;
        }
    }
    return WrongType(key, "a number", defaultValue);
}

bool RemoteConfigValues::GetBool(std::string_view key, bool defaultValue) const {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) {
        return defaultValue;
    }
    if (value->is_boolean()) {
        return value->get<bool>();
    }
    return WrongType(key, "true or false", defaultValue);
}

std::string RemoteConfigValues::GetString(std::string_view key, std::string defaultValue) const {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) {
        return defaultValue;
    }
    if (value->is_string()) {
        return value->get<std::string>();
    }
    return WrongType(key, "a string", std::move(defaultValue));
}

}  // namespace cw
