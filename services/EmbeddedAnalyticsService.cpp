#include "services/EmbeddedAnalyticsService.h"

#include <charconv>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "services/DataDirectory.h"

namespace cw {

namespace {

// A float written through double would carry its binary tail (0.3f as 0.30000001192092896);
// its shortest decimal form is what the game computed.
nlohmann::ordered_json ShortestNumber(float value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = value;
    if (error == std::errc()) {
        std::from_chars(buffer, end, shortest);
    }
    return shortest;
}

nlohmann::ordered_json ToJson(const AnalyticsValue& value) {
    if (const int* number = std::get_if<int>(&value)) {
        return *number;
    }
    if (const float* real = std::get_if<float>(&value)) {
        return ShortestNumber(*real);
    }
    return std::get<std::string>(value);
}

}  // namespace

void EmbeddedAnalyticsService::LogEvent(std::string_view name,
                                        const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::ordered_json line;
    line["time"] = _clock->NowUnixSeconds();
    line["event"] = name;
    line["parameters"] = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& parameter : parameters) {
        line["parameters"][parameter.Name] = ToJson(parameter.Value);
    }
    // Invalid UTF-8 in a team name is written replaced rather than dropping the event.
    Append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void EmbeddedAnalyticsService::LogSpendVirtualCurrency(
    const std::vector<AnalyticsParameter>& parameters) {
    LogEvent(kSpendVirtualCurrencyEvent, parameters);
}

void EmbeddedAnalyticsService::Append(const std::string& line) {
    const std::string path = DataDirectory::FilePath(kFileName);
    bool written = false;
    if (!path.empty()) {
        std::ofstream out(path, std::ios::app | std::ios::binary);
        out << line << '\n';
        out.flush();
        written = static_cast<bool>(out);
    }
    // Events keep coming all season; one warning tells the developer, a line per event would
    // bury the log.
    if (!written && !_reportedUnwritable) {
        _reportedUnwritable = true;
        engine::Log::Warning(
            "Analytics events are not recorded: " +
            (path.empty() ? std::string("no data directory is set") : path + " cannot be written"));
    }
}

}  // namespace cw
