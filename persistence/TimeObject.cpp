/*
 * Turns the free-spin timer into a one-line JSON object and back, using the stored text alone to
 * rebuild both fields and falling back to the smallest date-time when that text cannot be used.
 */
#include "persistence/TimeObject.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "persistence/CloudJson.h"

namespace cw {

namespace {

constexpr const char* kTextField = "FreeSpinTimeString";
constexpr const char* kTimeField = "FreeSpinTime";

}  // namespace

std::string TimeObject::ToJson() const {
    nlohmann::ordered_json object;
    object[kTextField] = FreeSpinTimeString;
    object[kTimeField] = FreeSpinTime.ToString();
    // A text that came from the device is kept readable even if it is not valid UTF-8.
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<TimeObject> TimeObject::FromJson(std::string_view text, std::string_view source,
                                               std::string& error) {
    nlohmann::json object;
    if (!ParseCloudJson(text, source, object, error)) {
        return std::nullopt;
    }
    if (!object.is_object()) {
        error = fmt::format("{}:1: the free-spin timer must be a JSON object", source);
        return std::nullopt;
    }
    const auto field = object.find(kTextField);
    std::optional<DateTime> time;
    // The type is checked first because get_ref throws on a value that is not a string; a number
    // or null here simply leaves `time` empty.
    if (field != object.end() && field->is_string()) {
        time = DateTime::Parse(field->get_ref<const std::string&>());
    }
    return TimeObject(time.value_or(DateTime::MinValue()));
}

}  // namespace cw
