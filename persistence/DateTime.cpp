/*
 * Converts between calendar dates, fixed-format text and Unix seconds, for years 1 to 9999. Both
 * directions go through a day count from 1970-01-01: one helper turns a date into days, its
 * inverse turns days into a date, and the time of day is handled separately as seconds. Parsed
 * text passes through the same range check as separate parts, while out-of-range moments are
 * clamped to the ends of the range instead of refused. A DateTime carries no zone, so differences
 * make sense only between values with the same offset.
 */
#include "persistence/DateTime.h"

#include <algorithm>
#include <ctime>

#include <fmt/format.h>

namespace cw {

namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int kMaximumYear = 9999;

// Century years count only when divisible by 400: 2000 is a leap year, 1900 is not.
bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// `month` must be 1 to 12, as it indexes the table; FromParts tests it before calling.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to the date (negative before it); the civil-calendar count of
// Howard Hinnant's date algorithms.
int64_t DaysFromCivil(int64_t year, int month, int day) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the year's end.
    year -= month <= 2 ? 1 : 0;
    // Division truncates toward zero; subtracting 399 first makes it round down for negative
    // years.
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    // March is month 0, and (153 * m + 2) / 5 gives the days before month m: 31 for April, 306 for
    // January.
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    // For 1970-01-01 the sum is 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(int64_t days, int& year, int& month, int& day) {
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    // Takes the leap days out before dividing by 365. On an era's last day, 146096, this gives
    // 145999 / 365 = 399; plain division would give 400, a year outside the era.
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    // Month indexes 10 and 11 are January and February, which belong to the next calendar year;
    // the line below adds it back.
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

const int64_t kMinUnixSeconds = DaysFromCivil(1, 1, 1) * kSecondsPerDay;
const int64_t kMaxUnixSeconds =
    DaysFromCivil(kMaximumYear, 12, 31) * kSecondsPerDay + kSecondsPerDay - 1;

// Reads exactly `digits` decimal digits at `position` and moves past them.
std::optional<int> ReadNumber(std::string_view text, size_t& position, size_t digits) {
    if (position + digits > text.size()) {
        return std::nullopt;
    }
    int value = 0;
    for (size_t i = position; i < position + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    position += digits;
    return value;
}

bool ReadSeparator(std::string_view text, size_t& position, std::string_view allowed) {
    if (position >= text.size() || allowed.find(text[position]) == std::string_view::npos) {
        return false;
    }
    ++position;
    return true;
}

std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute,
                                            int second) {
    // The month is tested before DaysInMonth is called, and the order of the conditions guarantees
    // it. A second of 60 is refused.
    if (year < 1 || year > kMaximumYear || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59) {
        return std::nullopt;
    }
    return DateTime{year, month, day, hour, minute, second};
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    text = Trim(text);
    size_t at = 0;
    // Each step runs only if the one before succeeded, so the first mismatch leaves all later
    // values empty and testing `second` covers the whole chain.
    const auto year = ReadNumber(text, at, 4);
    const bool dateSeparator1 = year && ReadSeparator(text, at, "-");
    const auto month = dateSeparator1 ? ReadNumber(text, at, 2) : std::nullopt;
    const bool dateSeparator2 = month && ReadSeparator(text, at, "-");
    const auto day = dateSeparator2 ? ReadNumber(text, at, 2) : std::nullopt;
    const bool middle = day && ReadSeparator(text, at, " T");
    const auto hour = middle ? ReadNumber(text, at, 2) : std::nullopt;
    const bool timeSeparator1 = hour && ReadSeparator(text, at, ":");
    const auto minute = timeSeparator1 ? ReadNumber(text, at, 2) : std::nullopt;
    const bool timeSeparator2 = minute && ReadSeparator(text, at, ":");
    const auto second = timeSeparator2 ? ReadNumber(text, at, 2) : std::nullopt;
    // The text must end here, so a fraction or a zone suffix such as "Z" makes it unreadable.
    if (!second || at != text.size()) {
        return std::nullopt;
    }
    // Digits alone are not enough: "2024-02-30 10:00:00" gets this far and is refused here.
    return FromParts(*year, *month, *day, *hour, *minute, *second);
}

DateTime DateTime::FromUnixSeconds(int64_t unixSeconds, int64_t utcOffsetSeconds) {
    // Bounded before adding, so that no sum can overflow.
    const int64_t bound = kMaxUnixSeconds - kMinUnixSeconds;
    const int64_t local = std::clamp(
        std::clamp(unixSeconds, -bound, bound) + std::clamp(utcOffsetSeconds, -bound, bound),
        kMinUnixSeconds, kMaxUnixSeconds);
    // Rounds down for moments before 1970 too: -1 gives day -1 and second 86399, which is
    // 1969-12-31 23:59:59.
    const int64_t days = local >= 0 ? local / kSecondsPerDay : -((-local - 1) / kSecondsPerDay) - 1;
    const int64_t secondOfDay = local - days * kSecondsPerDay;
    DateTime time;
    CivilFromDays(days, time.Year, time.Month, time.Day);
    time.Hour = static_cast<int>(secondOfDay / 3600);
    time.Minute = static_cast<int>(secondOfDay % 3600 / 60);
    time.Second = static_cast<int>(secondOfDay % 60);
    return time;
}

DateTime DateTime::LocalFromUnixSeconds(int64_t unixSeconds) {
    const std::time_t moment = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (localtime_r(&moment, &local) == nullptr) {
        return FromUnixSeconds(unixSeconds, 0);
    }
    // The offset is the one in force at that moment, daylight saving included. Without it, the
    // fallback above gives UTC.
    return FromUnixSeconds(unixSeconds, local.tm_gmtoff);
}

// Zero padding keeps the widths fixed, so Parse can read the result back.
std::string DateTime::ToString() const {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", Year, Month, Day, Hour, Minute,
                       Second);
}

int64_t DateTime::SecondsSinceMinValue() const {
    const int64_t days = DaysFromCivil(Year, Month, Day) - DaysFromCivil(1, 1, 1);
    return days * kSecondsPerDay + Hour * 3600 + Minute * 60 + Second;
}

// Negative when `to` is the earlier one; 90 minutes gives 1.5.
double DateTime::HoursBetween(const DateTime& from, const DateTime& to) {
    return static_cast<double>(to.SecondsSinceMinValue() - from.SecondsSinceMinValue()) / 3600.0;
}

}  // namespace cw
