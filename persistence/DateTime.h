#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cw {

// A calendar date and time of day on the device's local clock, to the second, in the years 1 to
// 9999 of the proleptic Gregorian calendar. The default value is the smallest one,
// 0001-01-01 00:00:00, which stands for "never".
struct DateTime {
    int Year = 1;
    int Month = 1;
    int Day = 1;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;

    static DateTime MinValue() { return DateTime{}; }
    // Nothing unless every part is in range (the day within its month).
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour, int minute,
                                             int second);
    // The device's text form, "yyyy-MM-dd HH:mm:ss" (a 'T' may stand for the space). Nothing
    // for any other text, surrounding spaces aside.
    static std::optional<DateTime> Parse(std::string_view text);
    // The moment `unixSeconds` as a clock `utcOffsetSeconds` ahead of UTC shows it, bounded to
    // the representable years.
    static DateTime FromUnixSeconds(int64_t unixSeconds, int64_t utcOffsetSeconds);
    // The same on the device's local clock (its time zone and daylight saving at that moment).
    static DateTime LocalFromUnixSeconds(int64_t unixSeconds);

    // "yyyy-MM-dd HH:mm:ss".
    std::string ToString() const;
    // Seconds from MinValue() to this moment.
    int64_t SecondsSinceMinValue() const;
    // Hours, with fractions, from `from` to `to`; negative when `to` is earlier.
    static double HoursBetween(const DateTime& from, const DateTime& to);

    auto operator<=>(const DateTime&) const = default;
};

}  // namespace cw
