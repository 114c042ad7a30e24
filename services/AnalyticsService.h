#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cw {

using AnalyticsValue = std::variant<int, float, std::string>;

struct AnalyticsParameter {
    std::string Name;
    AnalyticsValue Value;

    bool operator==(const AnalyticsParameter&) const = default;
};

// The analytics event logger. Events are fire-and-forget: nothing is read back and a failure
// to record one never reaches the game.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    virtual void LogEvent(std::string_view name,
                          const std::vector<AnalyticsParameter>& parameters) = 0;
    // The service's own predefined event for spending virtual currency.
    virtual void LogSpendVirtualCurrency(const std::vector<AnalyticsParameter>& parameters) = 0;
};

}  // namespace cw
