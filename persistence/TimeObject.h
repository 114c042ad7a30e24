#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "persistence/DateTime.h"

namespace cw {

// The free-spin timer kept in the cloud: the time of the last free spin, as the device's
// date-and-time text and as a date-time. When it is read back only the text counts.
struct TimeObject {
    std::string FreeSpinTimeString;
    DateTime FreeSpinTime;

    // A timer that was never set: the smallest date-time, which makes a free spin available.
    TimeObject() : TimeObject(DateTime::MinValue()) {}
    explicit TimeObject(const DateTime& time)
        : FreeSpinTimeString(time.ToString()), FreeSpinTime(time) {}

    // A JSON object with both fields, the date-time written in the same text form.
    std::string ToJson() const;
    // The timer stored as `text`: its FreeSpinTimeString parsed as a date-time, or the smallest
    // date-time when that text is missing or does not parse. Nothing, with the reason (naming
    // `source` and the line) in `error`, when `text` is not a JSON object.
    static std::optional<TimeObject> FromJson(std::string_view text, std::string_view source,
                                              std::string& error);
};

}  // namespace cw
